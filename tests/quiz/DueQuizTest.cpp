// Sessions over virtual days: the quiz's first answers go into the review
// history, records come due as the memory model says, a record shared by
// two files shares its history, and the due-only quiz asks only what is due
// with the same question rule.

#include "QuizWorld.h"

#include "core/Progress.h"
#include "quiz/DueQuiz.h"
#include "quiz/QuizRules.h"
#include "quiz/QuizScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kOddCoin = 17;   // shows view 1
constexpr int kEvenCoin = 42;  // shows view 2

const std::vector<std::pair<std::string, std::string>> kAnimals = {
    {"Hund", "dog"}, {"Katze", "cat"}, {"Maus", "mouse"}, {"Pferd", "horse"}, {"Vogel", "bird"}};

struct DayWorld : QuizWorld {
    DayWorld()
    {
        load(kAnimals);
        quiz.topRow = 1;
    }

    // Puts record r as the question in view 1 and answers it right or wrong.
    void answer(int record, bool right, int view = 1)
    {
        quiz.shownView = view;
        quiz.questionPos = static_cast<std::int16_t>(positionOf(view, record));
        quiz.attempts = 0;
        const int other = view == 1 ? 2 : 1;
        const int wrongRecord = record == 1 ? 2 : 1;
        // A right answer draws the next question.
        if (right) services.scriptRandom({kOddCoin, 1});
        judgeAnswer(app, positionOf(other, right ? record : wrongRecord));
    }

    const CardMemory& memory(int record, int direction = 1)
    {
        return reviewHistory(app)
            .memoryOf(keyOfRecord(app, record))
            .memory[static_cast<std::size_t>(direction - 1)];
    }

    bool due(int record) { return newOrDueRecords(app)[static_cast<std::size_t>(record)]; }
};

TEST(DueQuiz, ARecordAnsweredWrongComesDueTheNextDay)
{
    DayWorld w;
    w.answer(1, false);
    w.answer(1, false, 2);
    w.answer(2, true);
    w.answer(2, true, 2);
    EXPECT_EQ(w.memory(1).misses, 1);
    EXPECT_EQ(w.memory(1, 2).misses, 1);
    EXPECT_FALSE(w.due(1)) << "answered today";
    EXPECT_FALSE(w.due(2));
    EXPECT_TRUE(w.due(3)) << "never answered: new";

    w.services.advanceDays(1);
    EXPECT_TRUE(w.due(1)) << "wrong yesterday";
    EXPECT_FALSE(w.due(2)) << "right yesterday: due in two days";
    w.services.advanceDays(1);
    EXPECT_TRUE(w.due(2));
}

TEST(DueQuiz, OnlyTheFirstAnswerToAQuestionCountsWithTheTimeItTook)
{
    DayWorld w;
    w.quiz.shownView = 1;
    w.quiz.questionPos = static_cast<std::int16_t>(w.positionOf(1, 3));
    w.quiz.attempts = 0;
    w.quiz.questionShownMs = w.services.clockMs();
    w.services.pause(40);
    judgeAnswer(w.app, w.positionOf(2, 1));  // wrong
    judgeAnswer(w.app, w.positionOf(2, 1));  // wrong again: the drill's, not the memory's
    w.services.scriptRandom({kOddCoin, 1});
    judgeAnswer(w.app, w.positionOf(2, 3));  // right at last
    EXPECT_EQ(w.memory(3).answers, 1);
    EXPECT_EQ(w.memory(3).misses, 1);
    EXPECT_TRUE(w.memory(1).isNew()) << "the record whose text was clicked was not asked";
}

// Right twice on the first day, as a quiz run brings it back, then right on
// every day it comes due: the intervals grow as the model's reference
// schedule says.
TEST(DueQuiz, ARecordRightEachTimeMovesOutByGrowingIntervals)
{
    DayWorld w;
    std::vector<int> intervals;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(w.due(4)) << "answer " << i;
        w.answer(4, true);
        w.answer(4, true, 2);
        if (i == 0) {
            w.answer(4, true);
            w.answer(4, true, 2);
        }
        const CardMemory& m = w.memory(4);
        intervals.push_back(m.dueDay - m.lastDay);
        w.services.advanceDays(m.dueDay - todayNumber(w.app) - 1);
        EXPECT_FALSE(w.due(4)) << "the day before it is due";
        w.services.advanceDays(1);
    }
    EXPECT_EQ(intervals, (std::vector<int>{2, 11, 46, 163, 498}));
}

TEST(DueQuiz, ARecordSharedByTwoFilesSharesItsHistory)
{
    DayWorld w;
    w.answer(2, true);
    w.answer(2, true, 2);
    // Another file holds the same record, its texts with other blanks.
    w.load({{"Esel", "donkey"}, {" Katze", "cat  "}});
    EXPECT_EQ(w.memory(2).answers, 1);
    EXPECT_TRUE(w.due(1));
    EXPECT_FALSE(w.due(2)) << "answered today in the other file";
    w.services.advanceDays(2);
    EXPECT_TRUE(w.due(2));
}

// Megabytes of texts have their keys made on several cores at once: each
// record still finds its own history, also through other blanks.
TEST(DueQuiz, LongTextsFindTheirHistoryAsShortOnesDo)
{
    DayWorld w;
    std::vector<std::pair<std::string, std::string>> records;
    for (int i = 0; i < 40; ++i) {
        std::string text1;
        while (text1.size() < 30'000) text1 += "Wort" + std::to_string(i) + " lang ";
        records.emplace_back(text1 + "Ende", "word " + std::to_string(i) + std::string(20'000, 'x'));
    }
    w.load(records);
    const std::vector<int> answered = {1, 17, 40};
    for (const int r : answered) {
        w.answer(r, true);
        w.answer(r, true, 2);
    }
    for (auto& [text1, text2] : records) {
        for (std::size_t at = text1.find(' '); at != std::string::npos; at = text1.find(' ', at + 3))
            text1.replace(at, 1, " \t ");
        text2 = "  " + text2;
    }
    w.load(records);
    for (int r = 1; r <= 40; ++r) {
        const bool wasAnswered = std::find(answered.begin(), answered.end(), r) != answered.end();
        EXPECT_EQ(w.due(r), !wasAnswered) << "record " << r;
    }
}

TEST(DueQuiz, TheDueOnlyQuizAsksOnlyDueRecordsWithTheSameRule)
{
    DayWorld w;
    // Yesterday: Hund and Maus wrong, the others right, both ways.
    for (int r = 1; r <= 5; ++r) {
        const bool right = r != 1 && r != 3;
        w.answer(r, right);
        w.answer(r, right, 2);
    }
    w.services.advanceDays(1);
    w.services.scriptRandom({kOddCoin, 1});
    ASSERT_TRUE(startDueQuiz(w.app));
    EXPECT_TRUE(w.quiz.dueOnly);
    EXPECT_EQ(quizGoal(w.app), 4) << "two records, both ways";

    // View 1 in sorted order: Hund 1, Katze 2, Maus 3, Pferd 4, Vogel 5; the
    // due ones are the first and third. A draw picks among them only.
    struct Row {
        const char* name;
        int coin;
        int draw;
        std::vector<int> doneInView1;
        std::vector<int> doneInView2;
        int shownView;
        int record;
    };
    const std::vector<Row> rows = {
        {"first due record", kOddCoin, 1, {}, {}, 1, 1},
        {"second due record", kOddCoin, 2, {}, {}, 1, 3},
        {"a done draw gives way to the first due one not done", kOddCoin, 1, {1}, {}, 1, 3},
        {"all due done this way: the other direction", kOddCoin, 2, {1, 3}, {}, 2, 1},
        {"everything done: the last due one", kEvenCoin, 1, {1, 3}, {1, 3}, 1, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int p = 1; p <= 5; ++p) w.store.doneShown(1, p) = w.store.doneShown(2, p) = false;
        for (const int record : row.doneInView1) w.store.doneShown(1, w.positionOf(1, record)) = true;
        for (const int record : row.doneInView2) w.store.doneShown(2, w.positionOf(2, record)) = true;
        w.services.scriptRandom({row.coin, row.draw});
        chooseQuestion(w.app);
        EXPECT_EQ(w.quiz.shownView, row.shownView);
        EXPECT_EQ(w.store.view(w.quiz.shownView)[w.quiz.questionPos].record, row.record);
    }
}

TEST(DueQuiz, NothingDueIsSaidAndChangesNothing)
{
    DayWorld w;
    for (int r = 1; r <= 5; ++r) {
        w.answer(r, true);
        w.answer(r, true, 2);
    }
    w.quiz.questionPos = 2;
    EXPECT_FALSE(startDueQuiz(w.app));
    EXPECT_FALSE(w.quiz.dueOnly);
    EXPECT_EQ(w.quiz.questionPos, 2);
    ASSERT_FALSE(w.services.alerts().empty());
    EXPECT_EQ(w.services.alerts().back().message, "Heute ist in dieser Datei nichts fällig.");
}

TEST(DueQuiz, TheQuizScreensCornerShowsTheNumberDueAndStartsTheDueRun)
{
    TestApp t;
    fillStore(t.app.store, "Deutsch", "Englisch", kAnimals);
    for (int r = 1; r <= 3; ++r) {
        for (int direction = 1; direction <= 2; ++direction)
            reviewHistory(t.app).answer(keyOfRecord(t.app, r), direction, todayNumber(t.app) - 1,
                                        r == 2 ? Grade::Again : Grade::Good, 1000);
    }
    t.services.click(325, 327);  // "Fällige abfragen"
    t.runUntilScriptEnds(runQuizMode);
    const auto due = t.services.lastTextAt(220, 291);
    ASSERT_TRUE(due);
    EXPECT_EQ(due->text, "Heute fällig: 1   neu: 2");
    EXPECT_TRUE(t.app.quiz.dueOnly);
    EXPECT_EQ(quizGoal(t.app), 6) << "Katze, Pferd and Vogel, both ways";
    const int asked = t.app.store.view(t.app.quiz.shownView)[t.app.quiz.questionPos].record;
    EXPECT_TRUE(asked == 2 || asked == 4 || asked == 5);

    t.services.click(50, 132);  // "Neustart" asks the whole file again
    t.runUntilScriptEnds(runQuizMode);
    EXPECT_FALSE(t.app.quiz.dueOnly);
    EXPECT_EQ(quizGoal(t.app), 10);
}

}  // namespace
