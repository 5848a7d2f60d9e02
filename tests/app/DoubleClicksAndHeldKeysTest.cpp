// People's habits: many double-click everything, and hold keys down. A
// second click never acts on a screen or question that the first brought up,
// and acts again only where every click is a step; a held key acts at the
// pace of the screen and stops when it is let go.

#include "app/MainLoop.h"

#include "TestApp.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr long kLongestActionAfterRelease = 300;

void loadRecords(App& app, int n)
{
    app.store.currentFileName = "basis.LQO";
    fillStore(app.store, "Deutsch", "Englisch", numberedRecords(n));
}

// A card step: the press's tick and the four ticks the card stays.
constexpr long kCardStepMs = 5 * kTickMs;

// The program is idle again within that time after the script's last step:
// nothing of the person's input still waits to act.
void expectIdleWithin(const TestApp& t, long lastStepMs, long ms)
{
    EXPECT_LE(t.services.nowMs(), lastStepMs + ms)
        << "the program was busy " << t.services.nowMs() - lastStepMs << " ms after the person stopped";
}

}  // namespace

TEST(DoubleClicks, AModeButtonEntersItsModeAndTheNextScreenIgnoresTheSecondClick)
{
    struct Row {
        const char* name;
        int fromMode;
        int x, y;
        int expectedMode;
    };
    // The mode buttons of one screen lie where the next screen has other mode buttons.
    const std::array rows = {
        Row{"start: Datei abfragen", 0, 100, 297, 1},  Row{"start: Datei editieren", 0, 100, 327, 3},
        Row{"start: Datei lernen", 0, 100, 267, 2},    Row{"quiz: Datei lernen", 1, 100, 297, 2},
        Row{"learn: Datei editieren", 2, 100, 327, 3}, Row{"editor: Datei lernen", 3, 100, 327, 2},
        Row{"editor: Datei abfragen", 3, 100, 297, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        t.app.activeMode = row.fromMode;
        t.services.doubleClick(row.x, row.y);
        t.runUntilScriptEnds(runMainLoop);
        EXPECT_EQ(t.app.activeMode, row.expectedMode);
    }
}

TEST(DoubleClicks, TheRightAnswerScoresOnceAndTheNextQuestionIsNotAnswered)
{
    TestApp t;
    loadRecords(t.app, 6);
    t.app.activeMode = 1;
    // Field 1 shown, "Wort002" asked (answered by row 1), then "Wort003".
    t.services.scriptRandom({1, 2, 1, 3});
    t.services.click(50, 132);  // "Neustart"
    t.services.doubleClick(300, 146 + 33);
    t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(t.app.quiz.doneCount, 1);
    EXPECT_EQ(t.app.quiz.missTotal, 0);
    EXPECT_EQ(t.app.quiz.notMasteredCount, 0);
    EXPECT_EQ(t.app.quiz.questionPos, 3);
    EXPECT_TRUE(t.services.tones().empty()) << "no tone of a miss";
}

TEST(DoubleClicks, ArrowsAndScrollingStepWithEachClick)
{
    struct Row {
        const char* name;
        int mode;
        int openX, openY;  // a click that opens the view first, if any
        int x, y;
        int expectedStep;
    };
    const std::array rows = {
        Row{"learn: next card", 2, 0, 0, 50, 167, 2},
        Row{"learn: previous card", 2, 0, 0, 50, 142, -2},
        Row{"overview: down arrow", 2, 50, 82, 50, 172, 2},
        Row{"info box: a click in the text", 0, 300, 100, 300, 100, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        loadRecords(t.app, 30);
        t.app.activeMode = row.mode;
        t.app.learnPos = 10;
        t.app.infoScroll = 5;
        if (row.openX != 0) t.services.click(row.openX, row.openY);
        t.services.doubleClick(row.x, row.y);
        t.runUntilScriptEnds(runMainLoop);
        const int moved = row.mode == 0    ? t.app.infoScroll - 5
                          : row.openX != 0 ? t.app.overviewTop
                                           : t.app.learnPos - 10;
        EXPECT_EQ(moved, row.expectedStep);
    }
}

TEST(DoubleClicks, TheSecondClickNeverActsInABoxTheFirstOpened)
{
    // The first click opens the info box; the second lands in its text,
    // which a click of its own would scroll.
    TestApp t;
    t.app.infoScroll = 5;
    t.services.doubleClick(300, 100);
    t.services.key(KeyCode::Escape);
    t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(t.app.infoScroll, 5);
}

TEST(DoubleClicks, OptionsAndButtonsOfTheQuizActOnce)
{
    // "Neustart" twice would draw a second question the person never saw.
    TestApp t;
    loadRecords(t.app, 6);
    t.app.activeMode = 1;
    t.services.scriptRandom({1, 2, 1, 3});
    t.services.doubleClick(50, 132);
    t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(t.app.quiz.questionPos, 2);
}

TEST(HeldKeys, AnswerKeysAnswerOnceHoweverLongTheyAreHeld)
{
    for (const KeyCode key : {KeyCode::Digit1, KeyCode::Digit2}) {
        SCOPED_TRACE(key == KeyCode::Digit1 ? "the right answer" : "a wrong answer");
        auto run = [key](long holdMs) {
            auto t = std::make_unique<TestApp>();
            loadRecords(t->app, 6);
            t->app.activeMode = 1;
            // "Wort001" is asked: row 0 is right, row 1 wrong.
            t->services.scriptRandom({1, 1});
            t->services.click(50, 132);  // "Neustart"
            if (holdMs == 0) {
                t->services.key(key);
            } else {
                t->services.holdKey(key, holdMs);
            }
            const long releasedAt = t->services.scriptEndMs();
            t->runUntilScriptEnds(runMainLoop);
            if (holdMs > 0) expectIdleWithin(*t, releasedAt, kLongestActionAfterRelease);
            return t;
        };
        const auto pressed = run(0);
        const auto held = run(1500);
        EXPECT_GT(pressed->app.quiz.doneCount + pressed->app.quiz.missTotal, 0) << "the key judged nothing";
        EXPECT_EQ(held->app.quiz.doneCount, pressed->app.quiz.doneCount);
        EXPECT_EQ(held->app.quiz.missTotal, pressed->app.quiz.missTotal);
        EXPECT_EQ(held->services.tones().size(), pressed->services.tones().size());
    }
}

TEST(HeldKeys, StepAtTheScreensPaceAndStopWhenLetGo)
{
    struct Row {
        const char* name;
        int mode;
        KeyCode key;
        int minSteps, maxSteps;
    };
    // Held 1.5 s: the press steps at once, the repetitions from 660 ms on;
    // a card step takes five ticks, a list row less.
    const std::array rows = {
        Row{"learn: Right", 2, KeyCode::Right, 3, 6},
        Row{"learn: Left", 2, KeyCode::Left, -6, -3},
        Row{"quiz: Down", 1, KeyCode::Down, 3, 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        loadRecords(t.app, 60);
        t.app.activeMode = row.mode;
        t.app.learnPos = 30;
        t.services.holdKey(row.key, 1500);
        const long releasedAt = t.services.scriptEndMs();
        t.runUntilScriptEnds(runMainLoop);
        const int steps = row.mode == 2 ? t.app.learnPos - 30 : t.app.quiz.topRow - 1;
        EXPECT_GE(steps, row.minSteps);
        EXPECT_LE(steps, row.maxSteps);
        expectIdleWithin(t, releasedAt, kLongestActionAfterRelease);
    }
}

TEST(HeldKeys, QuickPressesWhileTheCardTurnsAreNotLostAndNotQueued)
{
    // Twenty presses of Right, a tenth of a second apart: each card step
    // takes longer, so presses that come meanwhile step together.
    TestApp t;
    loadRecords(t.app, 60);
    t.app.activeMode = 2;
    t.app.learnPos = 1;
    for (int i = 0; i < 20; ++i) t.services.after(i == 0 ? 3000 : 100).key(KeyCode::Right);
    const long lastPressAt = t.services.scriptEndMs();
    t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(t.app.learnPos, 21);
    // At most the step under way and one for the presses that came meanwhile.
    expectIdleWithin(t, lastPressAt, 2 * kCardStepMs);
}

TEST(HeldKeys, EscapeHeldLeavesOneScreenAndNeverAsksToQuit)
{
    for (const int mode : {1, 2, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        TestApp t;
        t.app.activeMode = mode;
        t.services.holdKey(KeyCode::Escape, 1500);
        t.runUntilScriptEnds(runMainLoop);
        EXPECT_EQ(t.app.activeMode, 0);
        EXPECT_TRUE(t.services.alerts().empty()) << "the start screen took the held key as its own";
    }
}

TEST(HeldKeys, WheelNotchesThatComeWhileTheCardTurnsStepTogether)
{
    TestApp t;
    loadRecords(t.app, 60);
    t.app.activeMode = 2;
    t.app.learnPos = 1;
    for (int i = 0; i < 10; ++i) t.services.after(i == 0 ? 3000 : 30).wheel(1);
    const long lastNotchAt = t.services.scriptEndMs();
    t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(t.app.learnPos, 11);
    expectIdleWithin(t, lastNotchAt, 2 * kCardStepMs);
}
