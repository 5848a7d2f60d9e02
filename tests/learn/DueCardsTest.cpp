// The learn mode stepping through the cards due today, and the cards it
// turns going into the review history.

#include "LearnFixtures.h"
#include "ScriptedServices.h"
#include "TestApp.h"

#include "core/Progress.h"
#include "learn/LearnScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kDueSwitchX = 538, kDueSwitchY = 327;
constexpr int kNextX = 50, kNextY = 167;
constexpr int kPreviousX = 50, kPreviousY = 142;

// Yesterday records 2 and 4 were missed and the others right, both ways.
void yesterdaysAnswers(TestApp& t)
{
    // The store has to be filled first, because keyOfRecord looks up each record's key by its
    // number in that store.
    putRecords(t.app, numberedRecords(5));
    ReviewHistory& history = reviewHistory(t.app);
    const int yesterday = todayNumber(t.app) - 1;
    for (int r = 1; r <= 5; ++r) {
        // Both directions get the same grade, so whether a card is due does not depend on the side
        // it is asked from.
        for (int direction = 1; direction <= 2; ++direction)
            history.answer(keyOfRecord(t.app, r), direction, yesterday,
                           r == 2 || r == 4 ? Grade::Again : Grade::Good, 1000);
    }
}

std::string term(const ScriptedServices& s)
{
    return shownAt(s, 100, 47);
}

TEST(DueCards, TheSwitchStepsThroughTheDueCardsOnly)
{
    TestApp t;
    yesterdaysAnswers(t);
    // Record 1 was answered right yesterday and is not due, so turning the switch on has to move
    // the position on to record 2.
    t.app.learnPos = 1;
    t.services.click(kDueSwitchX, kDueSwitchY);
    t.runUntilScriptEnds(runLearnMode);
    EXPECT_TRUE(t.app.learnDueOnly);
    EXPECT_EQ(term(t.services), "Wort002") << "the first card gives way to the first due one";
    EXPECT_EQ(shownAt(t.services, 460, 291), "Heute fällig: 2   neu: 0");
    EXPECT_EQ(t.canvas().pixel(460, 330), Palette::Red) << "the switch shows it is on";

    // Position and switch live in the App, so this new run of the learn mode goes on from Wort002.
    // Next skips record 3, which is not due.
    t.services.click(kNextX, kNextY);
    t.runUntilScriptEnds(runLearnMode);
    EXPECT_EQ(term(t.services), "Wort004");
    // The beep counter runs on over all runs of this test, so only the difference to this value
    // tells what the next click did.
    const int beeps = t.services.beeps();
    t.services.click(kNextX, kNextY);
    t.runUntilScriptEnds(runLearnMode);
    EXPECT_EQ(term(t.services), "Wort004") << "no due card after the last";
    EXPECT_EQ(t.services.beeps(), beeps + 1);
    t.services.click(kPreviousX, kPreviousY);
    t.runUntilScriptEnds(runLearnMode);
    EXPECT_EQ(term(t.services), "Wort002");

    // The cards turned count as practice today, but not as answers.
    const std::vector<int> days = reviewHistory(t.app).practisedDays({keyOfRecord(t.app, 4)}, todayNumber(t.app));
    // The fixture recorded answers for yesterday alone, so today can only come from the learn mode
    // showing the card.
    EXPECT_EQ(days, std::vector<int>{todayNumber(t.app)});
    // Yesterday left one answer in each direction; 2 would mean that turning the card was counted
    // as an answer.
    EXPECT_EQ(reviewHistory(t.app).memoryOf(keyOfRecord(t.app, 4)).memory[0].answers, 1);

    t.services.click(kDueSwitchX, kDueSwitchY);
    t.services.click(kNextX, kNextY);
    t.runUntilScriptEnds(runLearnMode);
    EXPECT_FALSE(t.app.learnDueOnly);
    // From record 2 the next card is 3 with the switch off; it would be 4 if the due filter still
    // held.
    EXPECT_EQ(term(t.services), "Wort003") << "switched off, every card comes again";
    EXPECT_EQ(t.canvas().pixel(460, 330), Palette::LightGrey);
}

TEST(DueCards, NothingDueLeavesTheSwitchOff)
{
    TestApp t;
    putRecords(t.app, numberedRecords(3));
    // With every card answered well today in both directions, nothing is left due today.
    for (int r = 1; r <= 3; ++r)
        for (int direction = 1; direction <= 2; ++direction)
            reviewHistory(t.app).answer(keyOfRecord(t.app, r), direction, todayNumber(t.app), Grade::Good, 1000);
    t.services.click(kDueSwitchX, kDueSwitchY);
    t.runUntilScriptEnds(runLearnMode);
    EXPECT_FALSE(t.app.learnDueOnly);
    // Calling back() on an empty list is undefined, so the test stops here if no message came up.
    ASSERT_FALSE(t.services.alerts().empty());
    EXPECT_EQ(t.services.alerts().back().message, "Heute ist in dieser Datei nichts fällig.");
}

}  // namespace
