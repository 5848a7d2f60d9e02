// Journeys with input as people give it: clicks held for a human length,
// releases that happen while a message box is open, and the keys and the
// wheel. A press acts once, on the screen that took it.

#include "app/MainLoop.h"

#include "TestApp.h"

#include "base/ErrorTrap.h"
#include "editor/SplitDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace {

// Writes the records straight into the store. Records count from 1 and the vector from 0, hence
// the i - 1. The index is rebuilt last, when the count and all texts are in place. n must fit into
// 16 bits.
void loadRecords(App& app, int n)
{
    const auto records = numberedRecords(n);
    app.store.definition1 = "Deutsch";
    app.store.definition2 = "Englisch";
    app.store.recordCount = static_cast<std::int16_t>(n);
    for (int i = 1; i <= n; ++i) {
        app.store.record(i).text1 = records[static_cast<std::size_t>(i - 1)].first;
        app.store.record(i).text2 = records[static_cast<std::size_t>(i - 1)].second;
    }
    app.store.rebuildIndex();
}

// Counts the journal entries that begin with the prefix; rfind from position 0 does not look
// further into an entry, so whatever follows the prefix is ignored.
int countJournal(const ScriptedServices& s, const std::string& prefix)
{
    return static_cast<int>(std::count_if(s.journal().begin(), s.journal().end(),
                                          [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}

// One click on a mode button. The modes are 0 for the start screen, 1 quiz, 2 learn and 3 editor.
struct ModeRow {
    const char* name;
    int fromMode;
    int x, y;
    int expectedMode;
};

}  // namespace

TEST(HumanClicks, EveryModeButtonHeldAnyTimeEntersExactlyItsMode)
{
    // Buttons of different screens share places, so a press that acted twice would show. At (100,
    // 297) the start screen leads to the quiz, mode 1, where the same place is "Datei lernen" and
    // would lead on to mode 2.
    const std::array rows = {
        ModeRow{"start: Datei lernen", 0, 100, 267, 2},    ModeRow{"start: Datei abfragen", 0, 100, 297, 1},
        ModeRow{"start: Datei editieren", 0, 100, 327, 3}, ModeRow{"quiz: Datei lernen", 1, 100, 297, 2},
        ModeRow{"quiz: Datei editieren", 1, 100, 327, 3},  ModeRow{"quiz: Zurück", 1, 100, 372, 0},
        ModeRow{"learn: Datei abfragen", 2, 100, 297, 1},  ModeRow{"learn: Datei editieren", 2, 100, 327, 3},
        ModeRow{"learn: Zurück", 2, 100, 372, 0},          ModeRow{"editor: Datei abfragen", 3, 100, 297, 1},
        ModeRow{"editor: Datei lernen", 3, 100, 327, 2},   ModeRow{"editor: Zurück", 3, 100, 372, 0},
    };
    for (const ModeRow& row : rows) {
        for (const long holdMs : {0L, 55L, 150L, 300L, 500L}) {
            SCOPED_TRACE(std::string(row.name) + ", held " + std::to_string(holdMs) + " ms");
            TestApp t;
            t.app.activeMode = row.fromMode;
            // A hand holding a button moves it a little.
            t.services.press(row.x, row.y);
            t.services.after(holdMs / 2).moveTo(row.x + 1, row.y);
            // The second wait is the rest, not another half, so odd times keep their length: 55 ms
            // is 27 and then 28.
            t.services.after(holdMs - holdMs / 2).release();
            t.runUntilScriptEnds(runMainLoop);
            EXPECT_EQ(t.app.activeMode, row.expectedMode);
        }
    }
}

// The button is held for 150 ms, so with an answer after 500 ms the release falls into the time of
// the box. A press still taken for held afterwards would ask again and make two alerts.
TEST(HumanClicks, EndeAndNeinLeaveTheStartScreenWaiting)
{
    // Answered at once the release follows the box; answered after half a
    // second it happens over the box, which the main window never sees.
    for (const long answerMs : {0L, 500L}) {
        SCOPED_TRACE("box answered after " + std::to_string(answerMs) + " ms");
        TestApp t;
        t.services.setAnswerTimeMs(answerMs);
        t.services.answerAlerts({2});
        t.services.hold(100, 400, 150);
        // This late step keeps the loop running for two more seconds, long enough for an unwanted
        // second box to show up in the count.
        t.services.after(2000).moveTo(300, 300);
        t.runUntilScriptEnds(runMainLoop);
        EXPECT_EQ(t.services.alerts().size(), 1U);
    }
}

// With an answer at once, the selector is gone while the button is still down, and the same press
// must not open another. With 1000 ms the release at 200 ms comes while the selector is open.
TEST(HumanClicks, LoadHeldThenCancelledOpensOneSelector)
{
    for (const long answerMs : {0L, 1000L}) {
        SCOPED_TRACE("selector cancelled after " + std::to_string(answerMs) + " ms");
        TestApp t;
        t.app.activeMode = 1;
        t.services.setAnswerTimeMs(answerMs);
        t.services.answerFileSelector("");
        t.services.hold(50, 57, 200);
        t.services.after(2000).moveTo(300, 300);
        t.runUntilScriptEnds(runMainLoop);
        EXPECT_EQ(t.services.fileSelectorCalls().size(), 1U);
    }
}

// "Zurück" would take the editor to mode 0, so mode 3 at the end shows that the click under the
// dialog was dropped, and not kept until the dialog closed. The single journal entry shows that
// the first press opened the dialog just once.
TEST(HumanClicks, AClickOnTheMainWindowDuringADialogNeverActs)
{
    TestApp t;
    loadRecords(t.app, 6);
    t.app.activeMode = 3;
    t.services.hold(75, 167, 150);               // "Die aktuelle Datei zweiteilen ?"
    t.services.after(1000).hold(100, 372, 150);  // "Zurück", under the open dialog
    t.services.after(500).command(kSplitCancelButton);
    t.services.after(1000).moveTo(300, 300);
    t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(t.app.activeMode, 3);
    EXPECT_EQ(countJournal(t.services, "dialog-open:"), 1);
}

TEST(HumanClicks, AButtonHeldOnAScreenActsOnce)
{
    // The learn screen's "next" arrow held for two seconds, the pointer moving on it.
    TestApp t;
    loadRecords(t.app, 6);
    t.app.activeMode = 2;
    t.app.learnPos = 1;
    t.services.press(50, 167);
    // Four moves and the release, 400 ms apart, make the two seconds. Six records leave room for
    // further steps, so a repeating arrow would end beyond card 2.
    for (int i = 0; i < 4; ++i) t.services.after(400).moveTo(51 + i, 167);
    t.services.after(400).release();
    t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(t.app.learnPos, 2);
}

TEST(Keys, EscapeLeavesEveryScreenAsItsBackButton)
{
    // The start screen is left out because Escape asks to quit there, which the next test covers.
    const std::array<int, 3> modes = {1, 2, 3};
    for (const int mode : modes) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        TestApp t;
        t.app.activeMode = mode;
        t.services.key(KeyCode::Escape);
        t.runUntilScriptEnds(runMainLoop);
        EXPECT_EQ(t.app.activeMode, 0);
    }
}

TEST(Keys, EscapeOnTheStartScreenAsksToQuitAndKeysWaitWhileTheBoxIsOpen)
{
    TestApp t;
    // The box stays open for 1000 ms and the second Escape comes 300 ms after the first, so it
    // falls inside. If it were kept for the screen, a second box would follow within the 3000 ms
    // before the last step.
    t.services.setAnswerTimeMs(1000);
    t.services.answerAlerts({2});
    t.services.key(KeyCode::Escape);
    // Typed while the box is open: it belongs to the box, not to the screen.
    t.services.after(300).key(KeyCode::Escape);
    t.services.after(3000).moveTo(300, 300);
    t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(t.services.alerts().size(), 1U);
    EXPECT_EQ(t.services.alerts()[0].message, t.app.message(0));
}

TEST(Keys, InfoBoxScrollsWithinItsLimitsAndEscapeClosesIt)
{
    struct Row {
        const char* name;
        KeyCode key;
        int wheel;
        int expected;
    };
    // All rows start at 5. The wheel moves one line a notch, 5 + 3 = 8, and Page Down moves 11.
    // Nine notches back would give -4 and stop at 0.
    const std::array rows = {
        Row{"Down", KeyCode::Down, 0, 6},
        Row{"Up", KeyCode::Up, 0, 4},
        Row{"Page Down", KeyCode::PageDown, 0, 16},
        Row{"Page Up at the top", KeyCode::PageUp, 0, 0},
        Row{"wheel three notches on", KeyCode::Other, 3, 8},
        Row{"wheel far back", KeyCode::Other, -9, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        t.app.infoScroll = 5;
        t.services.click(300, 100);  // opens the box
        // A wheel of 0 means that the row sends its key; KeyCode::Other is a filler for wheel rows
        // and is not sent.
        if (row.wheel != 0) {
            t.services.wheel(row.wheel);
        } else {
            t.services.key(row.key);
        }
        t.services.key(KeyCode::Escape);
        // The box has to be gone for this click to reach the mode button, so mode 2 proves that
        // Escape closed it.
        t.services.click(100, 267);  // "Datei lernen": the box is closed
        t.runUntilScriptEnds(runMainLoop);
        EXPECT_EQ(t.app.infoScroll, row.expected);
        EXPECT_EQ(t.app.activeMode, 2);
    }
}

TEST(Keys, QuizTableScrollsByWheelOverItAndByKeysWithinTheControlsLimits)
{
    struct Row {
        const char* name;
        int pointerX, pointerY;
        KeyCode key;
        int wheel;
        int repeat;
        int expectedTop;
    };
    // Ten records: the top row runs from 1 to 7.
    const std::array rows = {
        Row{"wheel over the table", 300, 200, KeyCode::Other, 2, 1, 3},
        Row{"wheel over the scroll control", 50, 220, KeyCode::Other, 1, 1, 2},
        Row{"wheel elsewhere", 300, 350, KeyCode::Other, 2, 1, 1},
        Row{"wheel past the end", 300, 200, KeyCode::Other, 9, 1, 7},
        Row{"Down", 0, 0, KeyCode::Down, 0, 2, 3},
        Row{"Up at the top", 0, 0, KeyCode::Up, 0, 1, 1},
        Row{"Page Down", 0, 0, KeyCode::PageDown, 0, 1, 5},
        Row{"Page Down twice stops at the last row", 0, 0, KeyCode::PageDown, 0, 2, 7},
    };
    // A page is four rows: one Page Down goes from 1 to 5, and a second would reach 9 but stops at
    // 7. The wheel counts over the table and its scroll control alone, while the keys work with
    // the pointer at (0, 0).
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        loadRecords(t.app, 10);
        t.app.activeMode = 1;
        // The pointer has to be in place before the wheel turns, as its position decides whether
        // the table scrolls.
        t.services.moveTo(row.pointerX, row.pointerY);
        for (int i = 0; i < row.repeat; ++i) {
            if (row.wheel != 0) {
                t.services.wheel(row.wheel);
            } else {
                t.services.key(row.key);
            }
        }
        t.runUntilScriptEnds(runMainLoop);
        EXPECT_EQ(t.app.quiz.topRow, row.expectedTop);
    }
}

TEST(Keys, AnswerKeysJudgeExactlyAsAClickOnTheirRow)
{
    const std::array keys = {KeyCode::Digit1, KeyCode::Digit2, KeyCode::Digit3, KeyCode::Digit4};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        // Plays the same round by key or by click and hands back the whole app for comparison. No
        // random numbers are scripted, so both runs rely on a new TestApp drawing the same
        // question each time.
        auto run = [&](bool byKey) {
            auto t = std::make_unique<TestApp>();
            loadRecords(t->app, 6);
            t->app.activeMode = 1;
            t->services.click(50, 132);  // "Neustart"
            if (byKey) {
                t->services.key(keys[static_cast<std::size_t>(row)]);
            } else {
                t->services.click(300, 146 + 33 * row);
            }
            t->runUntilScriptEnds(runMainLoop);
            return t;
        };
        const auto clicked = run(false);
        const auto keyed = run(true);
        EXPECT_EQ(keyed->app.quiz.doneCount, clicked->app.quiz.doneCount);
        EXPECT_EQ(keyed->app.quiz.missTotal, clicked->app.quiz.missTotal);
        EXPECT_EQ(keyed->app.quiz.questionPos, clicked->app.quiz.questionPos);
        EXPECT_EQ(keyed->services.tones().size(), clicked->services.tones().size());
        // Two runs in which nothing was judged would also be equal, so at least one hit or miss is
        // required.
        EXPECT_GT(keyed->app.quiz.doneCount + keyed->app.quiz.missTotal, 0) << "the key judged nothing";
    }
}

TEST(Keys, LearnCardsStepAndTurnByKeysAndWheel)
{
    struct Row {
        const char* name;
        int startPos;
        KeyCode key;
        int wheel;
        int expectedPos;
        int beeps;
    };
    // Cards run from 1 to 5. A step past an end stays there and beeps: three notches back from 2
    // would give -1 and stop at 1.
    const std::array rows = {
        Row{"Left", 3, KeyCode::Left, 0, 2, 0},
        Row{"Up", 3, KeyCode::Up, 0, 2, 0},
        Row{"Right", 3, KeyCode::Right, 0, 4, 0},
        Row{"Down", 3, KeyCode::Down, 0, 4, 0},
        Row{"Right on the last card", 5, KeyCode::Right, 0, 5, 1},
        Row{"Left on the first card", 1, KeyCode::Left, 0, 1, 1},
        Row{"wheel two notches on", 2, KeyCode::Other, 2, 4, 0},
        // The notches come together and step as one, so the end beeps once.
        Row{"wheel three notches back", 2, KeyCode::Other, -3, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        loadRecords(t.app, 5);
        t.app.activeMode = 2;
        t.app.learnPos = static_cast<std::int16_t>(row.startPos);
        if (row.wheel != 0) {
            t.services.wheel(row.wheel);
        } else {
            t.services.key(row.key);
        }
        t.runUntilScriptEnds(runMainLoop);
        EXPECT_EQ(t.app.learnPos, row.expectedPos);
        EXPECT_EQ(t.services.beeps(), row.beeps);
    }
}

TEST(Keys, SpaceTurnsTheCardLikeRichtung)
{
    TestApp t;
    loadRecords(t.app, 5);
    t.app.activeMode = 2;
    t.app.learnPos = 2;
    t.services.key(KeyCode::Space);
    t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(t.app.learnDirection, LearnDirection::Field2);
    // Position 2 may hold another record in the second view, so the test compares records, not
    // positions: the card turns but stays the same card.
    EXPECT_EQ(t.app.store.view2[t.app.learnPos].record, t.app.store.view1[2].record);
}

TEST(Keys, OverviewScrollsWithinTheLimitsOfItsArrowsAndEscapeGoesBack)
{
    struct Row {
        const char* name;
        KeyCode key;
        int wheel;
        int expectedTop;
    };
    // 25 records: the list's top runs from 0 to 15.
    const std::array rows = {
        Row{"Down", KeyCode::Down, 0, 1},
        Row{"Page Down", KeyCode::PageDown, 0, 10},
        Row{"wheel far on", KeyCode::Other, 40, 15},
        Row{"Up at the top", KeyCode::Up, 0, 0},
    };
    // Ten rows show at once, which gives the limit 25 - 10 = 15; Page Down moves by the same ten,
    // and 40 notches stop at 15.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        loadRecords(t.app, 25);
        t.app.activeMode = 2;
        t.services.click(50, 82);  // "Übersicht"
        if (row.wheel != 0) {
            t.services.wheel(row.wheel);
        } else {
            t.services.key(row.key);
        }
        // This Escape must close the overview alone. If it also acted on the learn screen below,
        // the mode would end at 0 instead of 2.
        t.services.key(KeyCode::Escape);  // back to the learn screen
        t.runUntilScriptEnds(runMainLoop);
        EXPECT_EQ(t.app.overviewTop, row.expectedTop);
        EXPECT_EQ(t.app.activeMode, 2);
    }
}
