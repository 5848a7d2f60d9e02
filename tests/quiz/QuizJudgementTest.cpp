// The repetition rule's judgement of clicks, the help strip, the statistics
// and completion.

#include "QuizAnimals.h"

#include "base/ErrorTrap.h"
#include "quiz/QuizRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

// Drives judgeAnswer directly, without the event loop, and reads the outcome from the record
// store, the quiz state and the services' journal. A test puts a known question with ask, or sets
// the state by hand, then passes a position in the view that is not shown. Random numbers are
// scripted in pairs, a coin for the direction and then a position, and a right answer takes the
// next pair, so that pair has to be scripted before the click. Journal, tones and alerts pile up
// within one world, so their counts are cumulative.
class QuizJudgement : public ::testing::Test {
protected:
    QuizWorld w;

    void SetUp() override
    {
        w.load(kAnimals);
        // With help off, a wrong click adds no strip and no 30-tick pause; the strip tests set
        // helpAfter again before they click.
        w.quiz.helpAfter = 0;
    }

    // Starts a new run whose first question is the given position of the given view. With a fixed
    // directionOption the view has to be the one that option shows, since the coin cannot override
    // it. helpAfter and directionOption survive the reset, so tests may set them before calling
    // this.
    void ask(int view, int position)
    {
        resetQuiz(w.app);
        w.services.scriptRandom({coinFor(view), position});
        chooseQuestion(w.app);
        // A failed ASSERT returns from ask only, and the calling test body goes on after it.
        ASSERT_EQ(w.quiz.shownView, view);
        ASSERT_EQ(w.quiz.questionPos, position);
    }
};

TEST_F(QuizJudgement, RightAnswerMarksDoneAndDrawsTheNextQuestion)
{
    ask(1, 4);  // "Katze", record 2; its answer "cat" stands at view-2 position 2
    // The even coin turns the direction round: the next question comes from view 2, position 1,
    // which is "apple".
    w.services.scriptRandom({kEvenCoin, 1});
    judgeAnswer(w.app, 2);

    EXPECT_TRUE(w.store.doneShown(1, 4));
    // The asked flags are kept per direction: "Katze" was shown from field 1, so only askedShown1
    // is set.
    EXPECT_TRUE(w.store.record(2).askedShown1);
    EXPECT_FALSE(w.store.record(2).askedShown2);
    EXPECT_FALSE(w.quiz.lastAnswerWrong);
    EXPECT_EQ(w.quiz.attempts, 0);
    EXPECT_EQ(w.quiz.doneCount, 1);
    EXPECT_EQ(w.quiz.missTotal, 0);
    EXPECT_EQ(w.quiz.shownView, 2);
    EXPECT_EQ(w.quiz.questionPos, 1);
    EXPECT_EQ(questionText(w), QuizWorld::shown("apple"));
    EXPECT_TRUE(w.services.tones().empty());
    EXPECT_TRUE(w.services.alerts().empty());
}

TEST_F(QuizJudgement, WrongClickBetweenTwoRecordsTakesTheirDoneMarks)
{
    ask(1, 4);  // "Katze", record 2: view-1 position 4, view-2 position 2
    // Record 4 ("Zebra"/"zebra") stands at position 5 of both views; record 3
    // ("Apfel"/"apple") at position 1 of both is not involved.
    setDone(w.store, 1, {4, 5, 1});
    // Six marks are set in all. The wrong click takes both directions of records 2 and 4, four
    // marks, and leaves the two of record 3, hence the doneCount of 2 below.
    setDone(w.store, 2, {2, 5, 1});
    w.services.scriptRandom({kOddCoin, 1});  // must not be used: the question stays

    judgeAnswer(w.app, 5);

    EXPECT_FALSE(w.store.doneShown(1, 4)) << "asked record, this direction";
    EXPECT_FALSE(w.store.doneShown(2, 2)) << "asked record, other direction";
    EXPECT_FALSE(w.store.doneShown(2, 5)) << "clicked record as answer";
    EXPECT_FALSE(w.store.doneShown(1, 5)) << "clicked record as question";
    EXPECT_TRUE(w.store.doneShown(1, 1));
    EXPECT_TRUE(w.store.doneShown(2, 1));
    EXPECT_EQ(w.quiz.doneCount, 2);
    EXPECT_EQ(w.store.record(2).missCount, 1);
    EXPECT_EQ(w.store.record(4).missCount, 1);
    EXPECT_TRUE(w.store.record(2).askedShown1);
    EXPECT_TRUE(w.quiz.lastAnswerWrong);
    EXPECT_EQ(w.quiz.attempts, 1);
    EXPECT_EQ(w.quiz.shownView, 1);
    EXPECT_EQ(w.quiz.questionPos, 4);

    ASSERT_EQ(w.services.tones().size(), 1u);
    EXPECT_EQ(w.services.tones()[0].frequency, 700);
    EXPECT_EQ(w.services.tones()[0].ticks, 1);
    const auto& journal = w.services.journal();
    // The tone is looked up in the journal because only the journal keeps the order of tones and
    // pauses; the tones list alone could not show that the 3-tick pause comes straight after.
    const auto tone = std::find(journal.begin(), journal.end(), "tone:700:1");
    ASSERT_NE(tone, journal.end());
    // Checked before the dereference below, as the tone could be the journal's last entry.
    ASSERT_NE(tone + 1, journal.end());
    EXPECT_EQ(*(tone + 1), "pause:3");
}

TEST_F(QuizJudgement, StatisticsFollowEveryWrongClick)
{
    ask(1, 4);  // record 2
    struct Row {
        const char* name;
        int clicked;
        int missTotal;
        int notMastered;
    };
    // The rows build on each other in one world, so their order matters. A wrong click adds one
    // miss to the asked record and one to the clicked one: 2, 4, 6. notMasteredCount counts
    // records, not misses: records 2 and 4 give 2, the repeat adds none, and record 3 at position
    // 1 makes 3.
    const Row rows[] = {
        {"two new records involved", 5, 2, 2},
        {"the same two again", 5, 4, 2},
        {"one new record involved", 1, 6, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        judgeAnswer(w.app, row.clicked);
        EXPECT_EQ(w.quiz.missTotal, row.missTotal);
        EXPECT_EQ(w.quiz.notMasteredCount, row.notMastered);
        const auto drawn = w.services.lastTextAt(505, 60);
        ASSERT_TRUE(drawn);
        // The number is drawn with leading blanks, so they are cut off before the digits are
        // compared.
        EXPECT_EQ(drawn->text.substr(drawn->text.find_first_not_of(' ')), std::to_string(row.missTotal));
    }
}

TEST_F(QuizJudgement, ClickBelowTheLastRecordCountsOnlyTheAskedRecord)
{
    // Sorted, view 1 reads drei, eins, zwei, so position 2 asks "eins". Position 4 lies one past
    // the three records and has no record to charge, which leaves a single miss instead of two.
    w.load({{"eins", "one"}, {"zwei", "two"}, {"drei", "three"}});
    ask(1, 2);
    judgeAnswer(w.app, 4);
    EXPECT_TRUE(w.quiz.lastAnswerWrong);
    EXPECT_EQ(w.quiz.missTotal, 1);
    EXPECT_EQ(w.quiz.notMasteredCount, 1);
    EXPECT_EQ(w.store.record(w.store.view(1)[2].record).missCount, 1);
}

TEST_F(QuizJudgement, ClickBeforeTheFirstQuestionIsWrong)
{
    w.quiz.helpAfter = 1;
    w.quiz.topRow = 1;
    // No question has been put: position 0 stands for none. The miss then falls on the clicked
    // record alone, so both counters end at 1.
    ASSERT_EQ(w.quiz.questionPos, 0);

    judgeAnswer(w.app, 1);

    EXPECT_TRUE(w.quiz.lastAnswerWrong);
    EXPECT_EQ(w.quiz.missTotal, 1);
    EXPECT_EQ(w.quiz.notMasteredCount, 1);
    EXPECT_EQ(w.countJournal("pause:30"), 1) << "help strip shown";
    EXPECT_FALSE(w.services.lastTextAt(100, 130)) << "with an empty right answer";
    EXPECT_EQ(questionText(w), QuizWorld::shown(w.app.message(86)));
}

// A smaller file loaded in another mode leaves the old question position
// above the count: its blank row asks nothing, and a blank answer row is wrong.
TEST_F(QuizJudgement, APositionBeyondTheRecordsIsNeverRight)
{
    w.load({{"eins", "one"}, {"zwei", "two"}, {"drei", "three"}});
    w.quiz.topRow = 1;
    w.quiz.shownView = 1;
    // The question and the click below carry the same number, 5, with only three records loaded.
    // Equal positions must not pass for a right answer when neither holds a record.
    w.quiz.questionPos = 5;

    judgeAnswer(w.app, 5);

    EXPECT_TRUE(w.quiz.lastAnswerWrong);
    EXPECT_EQ(w.quiz.doneCount, 0);
    for (int p = 0; p <= kMaxRecords; ++p) EXPECT_FALSE(w.store.doneShown(1, p)) << "position " << p;
}

TEST_F(QuizJudgement, EqualTextsCountOnlyTheAskedRecordsOwnEntry)
{
    w.load({{"Bank", "bench"}, {"Bank", "bank"}, {"Apfel", "apple"}});
    w.quiz.directionOption = 1;  // field-2 text shown, field-1 text sought
    // View 2 sorts to apple, bank, bench. positionOf spares the test any assumption about how the
    // two equal "Bank" entries are ordered in view 1.
    ask(2, w.positionOf(2, 2));  // "bank", record 2

    judgeAnswer(w.app, w.positionOf(1, 1));  // "Bank" of record 1
    EXPECT_TRUE(w.quiz.lastAnswerWrong);
    // The text matches but the entry belongs to record 1, so records 1 and 2 both get a miss.
    EXPECT_EQ(w.quiz.missTotal, 2);

    w.services.scriptRandom({kOddCoin, 1});
    judgeAnswer(w.app, w.positionOf(1, 2));  // "Bank" of record 2
    EXPECT_FALSE(w.quiz.lastAnswerWrong);
    EXPECT_TRUE(w.store.doneShown(2, w.positionOf(2, 2)));
}

TEST_F(QuizJudgement, HelpStripFollowsTheHelpOption)
{
    struct Row {
        const char* name;
        int helpAfter;
        std::array<int, 3> stripsAfterClick;  // pause:30 entries counted after each wrong click
        int stripsAfterNewQuestion;
    };
    // With helpAfter 2 the first wrong click shows nothing and the second and third show a strip
    // each: 0, 1, 2. After the right answer the count starts again, so one more miss leaves the
    // total at 2, while helpAfter 1 goes from 3 to 4.
    const Row rows[] = {
        {"no help", 0, {0, 0, 0}, 0},
        {"help after 1 attempt", 1, {1, 2, 3}, 4},
        {"help after 2 attempts", 2, {0, 1, 2}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A world for each row keeps the journal empty at the start, as the strips are counted
        // over the whole journal.
        QuizWorld v;
        v.load(kAnimals);
        v.quiz.helpAfter = static_cast<std::uint8_t>(row.helpAfter);
        resetQuiz(v.app);
        v.services.scriptRandom({kOddCoin, 4});  // "Katze"
        chooseQuestion(v.app);
        for (std::size_t i = 0; i < row.stripsAfterClick.size(); ++i) {
            // Position 5 is "zebra", which is wrong for "Katze" and also for "Hund" later on.
            judgeAnswer(v.app, 5);
            EXPECT_EQ(v.countJournal("pause:30"), row.stripsAfterClick[i]) << "after wrong click " << i + 1;
        }
        EXPECT_EQ(v.quiz.attempts, 3);
        // A right answer starts the count of attempts again.
        v.services.scriptRandom({kOddCoin, 3});  // "Hund"
        judgeAnswer(v.app, 2);
        EXPECT_EQ(v.quiz.attempts, 0);
        judgeAnswer(v.app, 5);
        EXPECT_EQ(v.countJournal("pause:30"), row.stripsAfterNewQuestion);
    }
}

TEST_F(QuizJudgement, HelpStripShowsTheRightAnswerAndRestoresTheScreen)
{
    w.quiz.helpAfter = 1;
    ask(1, 4);  // "Katze": the right answer is "cat"
    w.canvas.setFill(FillStyle::Solid);
    w.canvas.setForeground(Palette::Blue);
    // Painting everything blue first makes the black strip stand out and shows afterwards whether
    // the covered part came back.
    w.canvas.filledRectangle(0, 0, 637, 419);

    struct Sample {
        Colour stripInside = 0;
        Colour stripCorner = 0;
        Colour besideStrip = 0;
        Colour aboveStrip = 0;
    };
    std::vector<Sample> samples;
    // The strip exists only while the program waits, so the canvas has to be sampled inside the
    // pause. A wrong click also pauses for 3 ticks after its tone, hence the test for 30.
    w.services.onPause = [&](int ticks) {
        if (ticks != 30) return;
        // The points bracket the strip's edges: y 122 is inside and 121 outside, x 610 is inside
        // and 620 outside.
        samples.push_back({w.canvas.pixel(610, 125), w.canvas.pixel(89, 122), w.canvas.pixel(620, 125),
                           w.canvas.pixel(610, 121)});
    };
    judgeAnswer(w.app, 5);

    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].stripInside, Palette::Black);
    EXPECT_EQ(samples[0].stripCorner, Palette::Black);
    EXPECT_EQ(samples[0].besideStrip, Palette::Blue);
    EXPECT_EQ(samples[0].aboveStrip, Palette::Blue);
    const auto answer = w.services.lastTextAt(100, 130);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->text, "cat");
    EXPECT_EQ(answer->foreground, Palette::Yellow);
    EXPECT_EQ(answer->background, Palette::Black);
    EXPECT_EQ(w.canvas.pixel(610, 125), Palette::Blue) << "restored after the strip";
    EXPECT_EQ(w.canvas.pixel(89, 122), Palette::Blue);
    // The saved image of the covered area must be given up once it has been put back.
    EXPECT_FALSE(w.app.helpStripImage);
}

TEST_F(QuizJudgement, HelpStripKeepsALongAnswerWithinTheStrip)
{
    w.load(
        {{"Satz", "Dies ist eine sehr lange Antwort, die weit ueber den schwarzen Streifen hinaus reichen wuerde"},
         {"Wort", "word"}});
    w.quiz.helpAfter = 1;
    ask(1, w.positionOf(1, 1));  // "Satz": its answer is far wider than the strip
    w.canvas.setFill(FillStyle::Solid);
    w.canvas.setForeground(Palette::Blue);
    w.canvas.filledRectangle(0, 0, 637, 419);

    int pausesWithStrip = 0;
    w.services.onPause = [&](int ticks) {
        if (ticks != 30) return;
        // Counted before the pixel loop, because a failed ASSERT leaves only the lambda. The count
        // of 1 at the end proves that the pixels were looked at.
        ++pausesWithStrip;
        for (int y = 120; y <= 161; ++y)
            for (int x = 619; x <= 637; ++x)
                ASSERT_EQ(w.canvas.pixel(x, y), Palette::Blue) << "right of the strip at " << x << ", " << y;
    };
    judgeAnswer(w.app, w.positionOf(2, 2));
    EXPECT_EQ(pausesWithStrip, 1);
}

TEST_F(QuizJudgement, HelpStripWithoutMemoryEndsTheProgram)
{
    w.quiz.helpAfter = 1;
    ask(1, 4);
    // Switched off only after the question is put, so that the help strip is what runs short of
    // memory.
    w.services.setMemoryAvailable(false);
    try {
        judgeAnswer(w.app, 5);
        // Reached only if judgeAnswer returns, where a ProgramExit is expected.
        ADD_FAILURE() << "the program went on";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 1);
    }
    ASSERT_EQ(w.services.alerts().size(), 1u);
    EXPECT_EQ(w.services.alerts()[0].message, std::string("Nicht genug Speicher zur Programmausführung"));
    EXPECT_EQ(w.services.alerts()[0].icon, 1);
    EXPECT_FALSE(w.services.windowOpen());
}

TEST_F(QuizJudgement, CompletionIsAnnouncedAfterTheLastTermAndAgain)
{
    w.load({{"eins", "one"}, {"zwei", "two"}});
    w.quiz.directionOption = 1;  // the goal is one direction: 2 terms
    ask(2, 1);                   // "one", record 1

    // The drawn position 1 has just been mastered, so the search moves on to 2. The odd coin would
    // show view 1, but directionOption 1 keeps view 2.
    w.services.scriptRandom({kOddCoin, 1});  // done already: position 2 instead
    judgeAnswer(w.app, 1);
    EXPECT_EQ(w.quiz.questionPos, 2);
    EXPECT_TRUE(w.services.tones().empty());
    EXPECT_TRUE(w.services.alerts().empty());

    w.services.scriptRandom({kOddCoin, 1});  // everything done: the last position again
    judgeAnswer(w.app, 2);
    EXPECT_EQ(w.quiz.doneCount, 2);
    EXPECT_EQ(w.quiz.questionPos, 2);
    const std::vector<std::string> signal = {"tone:100:1",
                                             "tone:200:1",
                                             "tone:300:1",
                                             "tone:400:1",
                                             "tone:500:1",
                                             "tone:600:1",
                                             "tone:700:1",
                                             "tone:800:1",
                                             "tone:900:1",
                                             "tone:1000:1",
                                             "alert:Bravo: Alle Begriffe der Datei wurden beherrscht!"};
    const auto& journal = w.services.journal();
    // Guards the subtraction below, which would otherwise step in front of the journal's
    // beginning. Comparing the tail also proves that nothing follows the alert.
    ASSERT_GE(journal.size(), signal.size());
    EXPECT_EQ(std::vector<std::string>(journal.end() - static_cast<long>(signal.size()), journal.end()), signal);
    ASSERT_EQ(w.services.alerts().size(), 1u);
    EXPECT_EQ(w.services.alerts()[0].buttons, "    OK    ");

    w.services.scriptRandom({kOddCoin, 1});
    judgeAnswer(w.app, 2);
    // The lists still hold the first signal: ten more tones make 20, and a second alert makes 2.
    // An answer given when all is mastered announces it again.
    EXPECT_EQ(w.services.tones().size(), 20u);
    EXPECT_EQ(w.services.alerts().size(), 2u);
}

TEST_F(QuizJudgement, NoCompletionWithoutAFile)
{
    // With no records nothing is left to master, yet that must not count as completion: one error
    // tone sounds and no alert appears.
    w.load({});
    w.quiz.topRow = 1;
    judgeAnswer(w.app, 1);
    EXPECT_TRUE(w.quiz.lastAnswerWrong);
    ASSERT_EQ(w.services.tones().size(), 1u);
    EXPECT_EQ(w.services.tones()[0].frequency, 700);
    EXPECT_TRUE(w.services.alerts().empty());
}

TEST_F(QuizJudgement, RowsBeyondTheRecordsReachNoRealDoneMark)
{
    w.load({{"eins", "one"}, {"zwei", "two"}, {"drei", "three"}});
    w.quiz.helpAfter = 1;
    ask(1, 1);  // "drei"
    // A cross reference left over at an empty position must not lead there.
    w.store.view(2)[4].otherPos = 3;
    w.store.doneShown(1, 3) = true;
    judgeAnswer(w.app, 4);
    EXPECT_TRUE(w.store.doneShown(1, 3));
    EXPECT_EQ(w.quiz.missTotal, 1);
}
