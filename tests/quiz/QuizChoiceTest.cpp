// The repetition rule's question choice with a scripted random sequence, and
// the reset of the learning state.

#include "QuizAnimals.h"

#include "quiz/QuizRules.h"

#include <gtest/gtest.h>

// Drives chooseQuestion and resetQuiz on a fresh QuizWorld, with random numbers scripted in the
// order the rule draws them: first the coin for the direction, then positions until one is not 0.
// Results are read from the quiz state and from the texts drawn. Where a case needs done marks,
// resetQuiz runs first and the marks are set after it, since the reset would wipe them. The reset
// itself is tested by filling the state with conspicuous values and telling what is cleared from
// what is kept.
TEST(QuizChoice, DirectionFollowsCoinAndOption)
{
    struct Row {
        const char* name;
        int option;
        int coin;
        int shownView;
        const char* question;  // the text at position 3 of the shown view
        const char* firstRow;  // the text at position 1 of the answer view
    };
    // Position 3 holds record 1 in both views, so the word drawn, Hund or dog, shows which view
    // was chosen. Option 1 shows view 2 and option 2 shows view 1; both are tried with either coin
    // because parity must stop mattering once the direction is fixed.
    const Row rows[] = {
        {"random direction, even coin: field-2 text shown", 0, kEvenCoin, 2, "dog", "Apfel"},
        {"random direction, odd coin: field-1 text shown", 0, kOddCoin, 1, "Hund", "apple"},
        {"always direction 1, odd coin", 1, kOddCoin, 2, "dog", "Apfel"},
        {"always direction 1, even coin", 1, kEvenCoin, 2, "dog", "Apfel"},
        {"always direction 2, even coin", 2, kEvenCoin, 1, "Hund", "apple"},
        {"always direction 2, odd coin", 2, kOddCoin, 1, "Hund", "apple"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QuizWorld w;
        w.load(kAnimals);
        w.quiz.directionOption = static_cast<std::uint8_t>(row.option);
        resetQuiz(w.app);
        w.services.scriptRandom({row.coin, 3});
        chooseQuestion(w.app);
        EXPECT_EQ(w.quiz.shownView, row.shownView);
        EXPECT_EQ(w.quiz.questionPos, 3);
        EXPECT_EQ(questionText(w), QuizWorld::shown(row.question));
        // The reset has put the top row at 1, so the first answer row shows position 1 of the view
        // that is not asked: with view 2 as the question, Apfel from view 1.
        const auto firstRow = w.services.lastTextAt(100, 138);
        ASSERT_TRUE(firstRow);
        EXPECT_EQ(firstRow->text, QuizWorld::shown(row.firstRow));
    }
}

TEST(QuizChoice, RandomDirectionIsHalfAndHalf)
{
    QuizWorld w;
    w.load(kAnimals);
    resetQuiz(w.app);
    const int draws = 400;
    int field2Shown = 0;
    for (int i = 0; i < draws; ++i) {
        chooseQuestion(w.app);
        field2Shown += w.quiz.shownView == 2 ? 1 : 0;
    }
    // Of 400 fair draws 200 are expected with a standard deviation of 10, so the limits 160 and
    // 240 lie four deviations out and a fair source hardly ever fails.
    EXPECT_GT(field2Shown, draws * 2 / 5);
    EXPECT_LT(field2Shown, draws * 3 / 5);
}

TEST(QuizChoice, DrawnPositionAndItsReplacement)
{
    struct Row {
        const char* name;
        int option;
        // Marks are sorted positions within one view, not record numbers: position 2 is Baum in
        // view 1 but cat in view 2.
        std::initializer_list<int> done1;
        std::initializer_list<int> done2;
        std::initializer_list<int> randoms;
        int shownView;
        int position;
    };
    // With 1, 2 and 4 done in view 1, a draw of 4 is rejected and the search restarts from 1,
    // which gives 3. A view with nothing left hands over to the other one only under random
    // direction; a fixed direction stays and repeats position 5.
    const Row rows[] = {
        {"a draw of 0 is drawn again", 0, {}, {}, {kOddCoin, 0, 0, 4}, 1, 4},
        {"a draw not done stands", 0, {1, 2}, {}, {kOddCoin, 4}, 1, 4},
        {"a done draw gives way to the lowest position not done", 0, {1, 2, 4}, {}, {kOddCoin, 4}, 1, 3},
        {"only the drawn direction's marks count", 0, {1, 2, 4}, {3}, {kEvenCoin, 3}, 2, 1},
        {"random direction, drawn view all done: the other view", 0, {1, 2, 3, 4, 5}, {1, 2}, {kOddCoin, 3}, 2, 3},
        {"random direction, both views done: the last position of the other view",
         0,
         {1, 2, 3, 4, 5},
         {1, 2, 3, 4, 5},
         {kOddCoin, 2},
         2,
         5},
        {"direction 1 with view 2 all done asks the last position again",
         1,
         {},
         {1, 2, 3, 4, 5},
         {kOddCoin, 2},
         2,
         5},
        {"direction 2 with view 1 all done keeps its direction", 2, {1, 2, 3, 4, 5}, {}, {kEvenCoin, 2}, 1, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QuizWorld w;
        w.load(kAnimals);
        w.quiz.directionOption = static_cast<std::uint8_t>(row.option);
        resetQuiz(w.app);
        setDone(w.store, 1, row.done1);
        setDone(w.store, 2, row.done2);
        w.services.scriptRandom(row.randoms);
        chooseQuestion(w.app);
        EXPECT_EQ(w.quiz.shownView, row.shownView);
        EXPECT_EQ(w.quiz.questionPos, row.position);
    }
}

TEST(QuizChoice, WithoutAFileAsksToLoadOneAndChangesNothing)
{
    QuizWorld w;
    w.quiz.shownView = 2;
    w.quiz.questionPos = 7;
    chooseQuestion(w.app);
    ASSERT_EQ(w.services.alerts().size(), 1u);
    EXPECT_EQ(w.services.alerts()[0].icon, 1);
    EXPECT_EQ(w.services.alerts()[0].message, "Bitte erst eine Datei laden !");
    EXPECT_EQ(w.services.alerts()[0].buttons, "    OK    ");
    EXPECT_EQ(w.quiz.shownView, 2);
    EXPECT_EQ(w.quiz.questionPos, 7);
    EXPECT_TRUE(w.services.textsDrawn().empty());
}

TEST(QuizReset, ClearsLearningStateOfEverySlotAndKeepsTheQuestion)
{
    QuizWorld w;
    w.load(kAnimals);
    w.quiz = {};
    w.quiz.helpAfter = 1;
    w.quiz.directionOption = 2;
    w.quiz.shownView = 2;
    w.quiz.questionPos = 4;
    w.quiz.topRow = 9;
    w.quiz.attempts = 3;
    w.quiz.lastAnswerWrong = true;
    w.quiz.doneCount = 4;
    w.quiz.notMasteredCount = 2;
    w.quiz.missTotal = 11;
    // Five records are loaded, so 5 is the last slot in use, 6 the first beyond it and 500 far
    // outside. A reset that stopped at the record count would leave marks in the last two.
    for (const int slot : {1, 5, 6, 500}) {
        w.store.record(slot).missCount = 3;
        w.store.record(slot).askedShown1 = true;
        w.store.record(slot).askedShown2 = true;
        w.store.doneShown(1, slot) = true;
        w.store.doneShown(2, slot) = true;
    }

    resetQuiz(w.app);

    for (const int slot : {1, 5, 6, 500}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(w.store.record(slot).missCount, 0);
        EXPECT_FALSE(w.store.record(slot).askedShown1);
        EXPECT_FALSE(w.store.record(slot).askedShown2);
        EXPECT_FALSE(w.store.doneShown(1, slot));
        EXPECT_FALSE(w.store.doneShown(2, slot));
    }
    EXPECT_EQ(w.quiz.doneCount, 0);
    EXPECT_EQ(w.quiz.notMasteredCount, 0);
    EXPECT_EQ(w.quiz.missTotal, 0);
    EXPECT_EQ(w.quiz.attempts, 0);
    EXPECT_EQ(w.quiz.topRow, 1);
    EXPECT_EQ(w.quiz.questionPos, 4);
    EXPECT_EQ(w.quiz.shownView, 2);
    EXPECT_EQ(w.quiz.helpAfter, 1);
    EXPECT_EQ(w.quiz.directionOption, 2);
    EXPECT_TRUE(w.quiz.lastAnswerWrong);
    EXPECT_EQ(w.app.emblem.emblemX, 580);
    EXPECT_EQ(w.app.emblem.emblemY, 30);
    EXPECT_EQ(w.app.emblem.emblemBackground, Palette::LightGrey);
    EXPECT_TRUE(w.services.textsDrawn().empty()) << "the caller refreshes the display";
}
