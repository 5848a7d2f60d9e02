// The start screen's info box: where it opens, its rows and scrolling, and
// how it closes.

#include "StartScreenWorld.h"

#include <gtest/gtest.h>

#include <string>

// These journeys queue all clicks, close requests and alert answers first, then run the main loop
// until the script runs out or the program exits, and only then look at what was drawn. A first
// click inside the text field opens the box, later clicks there scroll it by one row, and a click
// at (300, 300) closes it. Drawn texts stay on record after the box has closed, so its rows can
// still be looked up by position. The scroll position is kept in infoScroll, which outlasts a
// visit to the box, so each journey starts with a fresh TestApp.
TEST(InfoBox, OpensOnlyInsideTheTextField)
{
    struct OpenCase {
        const char* name;
        int x;
        int y;
        bool opens;
    };
    const OpenCase cases[] = {
        {"left edge of the field", 20, 100, false},
        {"right edge of the field", 620, 100, false},
        {"just inside on the left", 21, 100, true},
        {"just inside on the right", 619, 100, true},
        {"top edge", 300, 10, false},
        {"just inside at the bottom", 300, 229, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TestApp t;
        t.services.click(row.x, row.y);
        t.services.click(300, 300);  // closes the box if it opened
        t.runUntilScriptEnds(runMainLoop);
        const auto hint = t.services.lastTextAt(160, 208);
        EXPECT_EQ(hint.has_value(), row.opens);
        if (hint) {
            EXPECT_EQ(hint->text, t.app.message(79));
            EXPECT_EQ(hint->font, t.app.smallFont);
        }
    }
}

// Row i stands at y = 25 + 16 * i and shows slot infoScroll + i. With nothing scrolled yet, row 0
// is slot 0 at y 25 and row 10 is slot 10 at y 185.
TEST(InfoBox, ShowsElevenRowsFromTheScrollPosition)
{
    TestApp t;
    t.services.click(300, 100);
    t.services.click(300, 300);
    t.runUntilScriptEnds(runMainLoop);
    for (int i = 0; i < 11; ++i) {
        const auto row = t.services.lastTextAt(40, 25 + 16 * i);
        ASSERT_TRUE(row) << i;
        EXPECT_EQ(row->text, t.app.texts.info(i)) << i;
        EXPECT_EQ(row->font, t.app.textFont);
        EXPECT_EQ(row->foreground, Palette::DarkRed);
    }
    EXPECT_EQ(t.services.canvas().pixel(300, 100), Palette::White);
}

// The 31 left clicks stop at 29, so the one right click leads to 28. If the surplus clicks were
// counted, it would lead to 30.
TEST(InfoBox, ScrollsAndClampsToTheLastPage)
{
    TestApp t;
    // The row checks below rely on slot 36 being the end line, so a change in the texts stops the
    // test here.
    const std::string endLine = t.app.texts.info(36);
    ASSERT_NE(endLine.find("Textende"), std::string::npos);
    t.services.click(21, 100);
    for (int i = 0; i < 31; ++i) t.services.click(300, 100);
    t.services.click(300, 100, 2);  // right: back one line
    t.services.click(300, 300);
    t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(t.app.infoScroll, 28);
    // The last rows drawn: slot 28 first, so the end line shows in row 8.
    const auto rowEight = t.services.lastTextAt(40, 25 + 16 * 8);
    ASSERT_TRUE(rowEight);
    EXPECT_EQ(rowEight->text, endLine);
}

TEST(InfoBox, ScrollSteps)
{
    // Here clicks leaves out the one that opens the box, which does not scroll. The buttons value
    // is 1 for left, 2 for right, 3 for both and 4 for middle; only 2 by itself goes back.
    struct ScrollCase {
        const char* name;
        int startAt;
        int clicks;
        int buttons;
        int expected;
    };
    const ScrollCase cases[] = {
        {"29 left clicks reach the last page", 0, 29, 1, 29},
        {"more left clicks stay there", 0, 33, 1, 29},
        {"right click goes back", 29, 1, 2, 28},
        {"right click at the top stays", 0, 1, 2, 0},
        {"both buttons scroll forward", 5, 1, 3, 6},
        {"middle button scrolls forward", 5, 1, 4, 6},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TestApp t;
        // Set before the box opens, this also shows that opening continues from the stored row and
        // does not reset it to 0.
        t.app.infoScroll = row.startAt;
        t.services.click(300, 100);
        for (int i = 0; i < row.clicks; ++i) t.services.click(300, 100, row.buttons);
        t.services.click(300, 300);
        t.runUntilScriptEnds(runMainLoop);
        EXPECT_EQ(t.app.infoScroll, row.expected);
        // An empty slot leaves its row blank.
        const std::string& slot = t.app.texts.info(row.expected);
        const auto firstRow = t.services.lastTextAt(40, 25);
        ASSERT_TRUE(firstRow);
        // The blank row is itself a drawn text of 155 spaces, so lastTextAt finds it and not the
        // text that stood there before.
        EXPECT_EQ(firstRow->text, slot.empty() ? std::string(155, ' ') : slot);
    }
}

// At the last scroll position, 29, slot 36 falls in row 36 - 29 = 7, so rows 8 to 10 come after
// the end line.
TEST(InfoBox, WithTheEndLineInRowSeven)
{
    TestApp t;
    t.services.click(300, 100);
    for (int i = 0; i < 29; ++i) t.services.click(300, 100);
    t.services.click(300, 300);
    t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(t.app.infoScroll, 29);
    const auto rowSeven = t.services.lastTextAt(40, 25 + 16 * 7);
    ASSERT_TRUE(rowSeven);
    EXPECT_EQ(rowSeven->text, t.app.texts.info(36));
    EXPECT_NE(rowSeven->text.find("Textende"), std::string::npos);
}

TEST(InfoBox, ReopensAtTheSameRow)
{
    TestApp t;
    t.services.click(300, 100);
    for (int i = 0; i < 3; ++i) t.services.click(300, 100);
    t.services.click(300, 300);
    t.services.click(300, 100);
    t.services.click(300, 300);
    t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(t.app.infoScroll, 3);
    EXPECT_EQ(t.services.lastTextAt(40, 25)->text, t.app.texts.info(3));
    // Two drawings for two openings: the three scroll clicks in between do not draw the hint
    // again.
    EXPECT_EQ(timesDrawn(t.services, t.app.message(79)), 2);
}

TEST(InfoBox, ClosingClickActsOnlyOnTheBoxHoweverLongItIsHeld)
{
    TestApp t;
    t.services.click(300, 100);
    // Press on "Datei lernen" and hold it well past the box's pause: it
    // closes the box, and the start screen waits for a press of its own.
    t.services.hold(100, 265, 1000);
    t.runUntilScriptEnds(runMainLoop);
    EXPECT_FALSE(drawnPressed(t.services, "Datei lernen"));
    EXPECT_EQ(t.app.activeMode, 0);
}

TEST(InfoBox, CloseRequestInsideTheBox)
{
    struct CloseCase {
        const char* name;
        int answer;
        std::size_t alerts;
    };
    const CloseCase cases[] = {
        {"Nein leaves the box and shows the start screen", 2, 2},
        {"Ja ends the program", 1, 1},
    };
    const ImageHandle picture = startScreenPicture();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TestApp t;
        t.services.click(300, 100);
        t.services.closeRequest();
        // A second request ends the journey before the emblem next turns.
        t.services.after(4 * kTickMs).closeRequest();
        // With "Nein" (2) the second close request needs the second answer, which makes two
        // alerts. With "Ja" (1) the program ends at the first alert and the rest of the script
        // goes unused.
        t.services.answerAlerts({row.answer, 1});
        EXPECT_EQ(runUntilExit(t), 0);
        EXPECT_EQ(t.services.alerts().size(), row.alerts);
        if (row.answer == 2) {
            // No pixel may differ, so nothing of the box may remain on the start screen.
            EXPECT_EQ(differingPixels(t.services.canvas(), picture), 0);
        }
    }
}

// Renders the start screen and the open info box into the temporary folder,
// for looking at them:
//   lernquirl_tests --gtest_also_run_disabled_tests --gtest_filter='*RenderStartScreen*'
