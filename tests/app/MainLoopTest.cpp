// Journeys over the start screen: its hit areas, the quit confirmation and
// the emblem's animation in virtual time.

#include "StartScreenWorld.h"

#include "core/ScreenKit.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>

// These journeys run the start screen under a scripted clock: input is queued with its delays, the
// main loop runs until the script ends or the program exits, and then the canvas, drawn texts,
// cursor changes and alerts are checked. The timing counts in ticks of kTickMs, one for each idle
// pass, and the emblem changes its face by counting those passes. Tests that compare whole
// pictures must therefore end at a moment when the expected face is on show. Exit is reached
// through an alert answered with 1, while 2 returns to the screen.
TEST(StartScreen, DrawsItsLayout)
{
    TestApp t;
    t.runUntilScriptEnds(runMainLoop);
    const ScriptedServices& s = t.services;
    const Canvas& c = t.canvas();

    const auto title = s.lastTextAt(115, 30);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Lernquirl");
    EXPECT_EQ(title->font, t.app.titleFont);
    EXPECT_EQ(title->foreground, Palette::DarkRed);
    const auto prompt = s.lastTextAt(115, 195);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->text, t.app.message(51));
    EXPECT_EQ(prompt->font, t.app.textFont);
    for (int message : {3, 4, 5, 6}) EXPECT_EQ(timesDrawn(s, t.app.message(message)), 1) << message;

    EXPECT_EQ(c.pixel(0, 0), Palette::Black) << "outline";
    EXPECT_EQ(c.pixel(300, 420 - 2), Palette::White) << "checker, x + y even";
    EXPECT_EQ(c.pixel(301, 420 - 2), Palette::LightGrey) << "checker, x + y odd";
    EXPECT_EQ(c.pixel(24, 100), Palette::LightGrey) << "panel face";
    EXPECT_EQ(c.pixel(27, 100), Palette::Black) << "text field frame, three pixels wide";
    EXPECT_EQ(c.pixel(29, 100), Palette::Black);
    EXPECT_EQ(c.pixel(30, 100), Palette::White) << "text field interior";
    EXPECT_EQ(c.pixel(25, 270), Palette::LightGrey) << "button face";
    EXPECT_EQ(c.pixel(50 + 16, 105 + 31), Palette::Red) << "emblem dot";
    EXPECT_EQ(t.app.emblem.emblemX, 50);
    EXPECT_EQ(t.app.emblem.emblemY, 105);

    ASSERT_GE(s.cursorChanges().size(), 2u);
    EXPECT_EQ(s.cursorChanges()[0], CursorShape::Hourglass);
    EXPECT_EQ(s.cursorChanges()[1], CursorShape::Arrow);
    EXPECT_TRUE(t.app.screenSnapshot) << "the start screen holds its snapshot while it waits";
}

// The column that takes clicks is wider than the drawn buttons: x from 21 to 249 counts, while 20
// and 250 do not. Vertically the edges are left out too, so "Datei lernen" takes a press below y
// 255 and above y 280, but not on either line.
TEST(StartScreen, ButtonColumnHitAreas)
{
    struct HitCase {
        const char* name;
        int x;
        int y;
        const char* pressedLabel;  // nullptr: nothing happens
    };
    const HitCase cases[] = {
        {"right of the drawn button, within the column", 230, 260, "Datei lernen"},
        {"column's last pixel", 249, 260, "Datei lernen"},
        {"column's end", 250, 260, nullptr},
        {"column's start", 20, 260, nullptr},
        {"top edge of Datei lernen", 230, 255, nullptr},
        {"bottom edge of Datei lernen", 230, 280, nullptr},
        {"between two buttons", 100, 283, nullptr},
        {"Datei abfragen", 100, 300, "Datei abfragen"},
        {"Datei editieren", 100, 330, "Datei editieren"},
        {"below the mode buttons", 100, 365, nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TestApp t;
        t.services.click(row.x, row.y);
        t.runUntilScriptEnds(runMainLoop);
        const ScriptedServices& s = t.services;
        // All four labels are checked, so pressing a wrong button fails as well as pressing none.
        // The null test must come first, since comparing a string with a null pointer is
        // undefined.
        for (int message : {3, 4, 5, 6})
            EXPECT_EQ(drawnPressed(s, t.app.message(message)),
                      row.pressedLabel && t.app.message(message) == row.pressedLabel)
                << message;
        // Every mode stays on its own screen until the script ends, so the
        // start screen is drawn only once.
        const std::string label = row.pressedLabel ? row.pressedLabel : "";
        const int stayingMode = label == "Datei editieren"  ? 3
                                : label == "Datei lernen"   ? 2
                                : label == "Datei abfragen" ? 1
                                                            : 0;
        EXPECT_EQ(timesDrawn(s, "Lernquirl"), 1);
        // A miss has stayingMode 0 and skips this check; the loop above has already shown that no
        // button was pressed.
        if (stayingMode) {
            EXPECT_EQ(t.app.activeMode, stayingMode);
        }
        EXPECT_TRUE(s.alerts().empty());
    }
}

TEST(StartScreen, ModeStartGoesBackThroughTheMainLoop)
{
    TestApp t;
    t.services.click(230, 260);
    t.services.click(100, 372);  // "Zurück" on the learn screen
    t.runUntilScriptEnds(runMainLoop);
    const auto& cursors = t.services.cursorChanges();
    // Start screen: Hourglass, Arrow; the press: Hourglass; the learn screen:
    // Hourglass, Arrow; back through the main loop: Hourglass, Arrow.
    const std::vector<CursorShape> expected = {CursorShape::Hourglass, CursorShape::Arrow, CursorShape::Hourglass,
                                               CursorShape::Hourglass, CursorShape::Arrow, CursorShape::Hourglass,
                                               CursorShape::Arrow};
    // The whole list is compared, so one redraw too many would show up as extra cursor changes.
    EXPECT_EQ(cursors, expected);
    EXPECT_EQ(t.app.activeMode, 0);
}

// "Zurück" acts while the mouse button is still down, so the start screen comes up during the
// hold. It must wait for a new press and not take the old one as its own.
TEST(StartScreen, AButtonStillHeldAfterAModeDoesNotReenterIt)
{
    TestApp t;
    t.services.press(230, 260).after(ScriptedServices::kClickHoldMs).release();  // "Datei lernen"
    t.services.press(100, 372);        // "Zurück" on the learn screen, held...
    t.services.after(1000).release();  // ...for a second
    t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(t.app.activeMode, 0);
    EXPECT_EQ(timesDrawn(t.services, t.app.message(33)), 1) << "the learn screen was built again";
}

// Alert buttons count from 1, so 2 is "Nein". It is also the default button, which makes staying
// in the program the preset choice.
TEST(StartScreen, EndAsksBeforeQuitting)
{
    TestApp t;
    t.services.click(100, 400);
    t.services.answerAlerts({2});  // "Nein"
    t.runUntilScriptEnds(runMainLoop);
    const ScriptedServices& s = t.services;
    ASSERT_EQ(s.alerts().size(), 1u);
    EXPECT_EQ(s.alerts()[0].icon, 2);
    EXPECT_EQ(s.alerts()[0].message, "Programm beenden ?");
    EXPECT_EQ(s.alerts()[0].buttons, "    Ja    |  Nein  ");
    EXPECT_EQ(s.alerts()[0].defaultButton, 2);
    // The record of drawings still holds the pressed state, while the canvas below shows only the
    // final one, so both together prove that the button went down and came up again.
    EXPECT_TRUE(drawnPressed(s, "Ende"));
    EXPECT_EQ(t.canvas().pixel(25, 400), Palette::LightGrey) << "the button is raised again";
    EXPECT_TRUE(s.windowOpen());
}

TEST(StartScreen, EndWithJaShutsDown)
{
    TestApp t;
    t.services.click(100, 400);
    t.services.answerAlerts({1});  // "Ja"
    EXPECT_EQ(runUntilExit(t), 0);
    EXPECT_FALSE(t.services.windowOpen());
    // The snapshot is held while the start screen waits, so shutting down has to release it.
    EXPECT_FALSE(t.app.screenSnapshot);
}

// The question comes up over the startled frame, yet "Nein" must bring back the calm picture.
// Without that, the emblem would differ from the reference at the second close request.
TEST(StartScreen, CloseRequestAnsweredNeinRestoresTheScreen)
{
    const ImageHandle picture = startScreenPicture();
    TestApp t;
    // The first close comes while the startled frame shows (passes 25..40);
    // the second ends the journey a second later, still in the calm part.
    t.services.after(30 * kTickMs).closeRequest();
    t.services.after(1000).closeRequest();
    t.services.answerAlerts({2, 1});  // "Nein", then "Ja"
    // This refers to the live canvas, so although it is taken before the run, the comparison below
    // sees the final picture.
    const Canvas& c = t.services.canvas();
    EXPECT_EQ(runUntilExit(t), 0);
    ASSERT_EQ(t.services.alerts().size(), 2u);
    EXPECT_EQ(differingPixels(c, picture), 0);
}

TEST(StartScreen, CloseRequestAnsweredJaEndsTheProgram)
{
    TestApp t;
    // Closing the window asks the same kind of question as "Ende", so one answer has to be
    // supplied.
    t.services.closeRequest();
    t.services.answerAlerts({1});
    EXPECT_EQ(runUntilExit(t), 0);
    EXPECT_FALSE(t.services.windowOpen());
}

TEST(StartScreen, RedrawPutsTheSnapshotBack)
{
    struct RedrawCase {
        const char* name;
        bool redraw;
        bool likeSnapshot;
    };
    const RedrawCase cases[] = {
        {"a redraw while startled shows the calm snapshot", true, true},
        {"without it the startled frame stays", false, false},
    };
    const ImageHandle picture = startScreenPicture();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TestApp t;
        if (row.redraw) t.services.after(30 * kTickMs).redraw();
        // Both cases close at tick 33: 30 + 3 with the redraw, 33 without. That is within the
        // startled passes, so only the redraw can explain a calm picture.
        t.services.after(row.redraw ? 3 * kTickMs : 33 * kTickMs).closeRequest();
        t.services.answerAlerts({1});
        EXPECT_EQ(runUntilExit(t), 0);
        EXPECT_EQ(differingPixels(t.services.canvas(), picture) == 0, row.likeSnapshot);
        EXPECT_TRUE(t.services.windowEnabled());
    }
}

// The frame on show is the one the pass that takes the close request has
// just drawn: the close request at time T is taken by the pass whose pause
// ends at T, pass k ending at k ticks.
TEST(StartScreen, EmblemAnimatesOnItsPassCounts)
{
    // Each pass adds one to the counter. From 0, pass 25 reaches 25 and startles the emblem, pass
    // 40 sets the counter to -1, and pass 41 brings it to 0 and the calm face. A full round is
    // thus 41 passes, which puts the next startled face at 41 + 25 = 66. Starting at 20, five
    // passes are enough.
    struct FrameCase {
        const char* name;
        int passes;
        int startAt;  // animCounter before the start screen is drawn
        bool startled;
        int counterAfter;
    };
    const FrameCase cases[] = {
        {"pass 24 is calm", 24, 0, false, 24},
        {"pass 25 turns startled", 25, 0, true, 25},
        {"pass 40 is still startled and wraps the counter", 40, 0, true, -1},
        {"pass 41 is calm again", 41, 0, false, 0},
        {"pass 65 is calm", 65, 0, false, 24},
        {"pass 66 turns startled again", 66, 0, true, 25},
        {"a counter left over from an earlier visit changes early", 5, 20, true, 25},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TestApp t;
        t.app.animCounter = row.startAt;
        t.services.after(static_cast<long>(row.passes) * kTickMs).closeRequest();
        t.services.answerAlerts({1});
        EXPECT_EQ(runUntilExit(t), 0);
        EXPECT_EQ(t.app.animCounter, row.counterAfter);
        EXPECT_EQ(t.services.nowMs(), static_cast<long>(row.passes) * kTickMs) << "one tick per idle pass";
        const Canvas& c = t.services.canvas();
        // The face: yellow when calm, bright green when startled.
        const Colour face = c.pixel(50 + 16, 105 - 10 + 24);
        EXPECT_EQ(face, row.startled ? Palette::BrightGreen : Palette::Yellow);
        // The mortarboard sits on emblemY .. +7 when calm, at the box's top when startled.
        EXPECT_EQ(c.pixel(50 + 16, 105 - 8), row.startled ? Palette::Black : Palette::White);
    }
}

// Being disabled, this runs only on request. It writes three pictures to the temporary folder for
// a person to look at and checks only that saving worked.
TEST(StartScreen, DISABLED_RenderStartScreenForInspection)
{
    auto save = [](const Canvas& canvas, const std::string& name) {
        // The image uses the canvas memory without copying it, at four bytes per pixel, so the
        // canvas must live until the file is saved.
        const QImage image(reinterpret_cast<const uchar*>(canvas.bits()), Canvas::kWidth, Canvas::kHeight,
                           Canvas::kWidth * 4, QImage::Format_RGB32);
        const auto path = std::filesystem::temp_directory_path() / name;
        EXPECT_TRUE(image.save(QString::fromStdString(path.string())));
    };
    TestApp t;
    // The screen is drawn directly, without the main loop, so nothing waits for input here.
    drawStartScreen(t.app);
    save(t.canvas(), "start-screen.png");
    drawButtonPressed(t.app, 20, 200, 285, 310, t.app.message(4));
    drawEmblemStartled(t.app);
    save(t.canvas(), "start-screen-pressed.png");

    TestApp box;
    box.services.click(300, 100);
    for (int i = 0; i < 27; ++i) box.services.click(300, 100);
    // No closing click is queued, so the script runs out inside showInfoBox. The exception leaves
    // the box open on the canvas, which is what the picture needs.
    try {
        ClickPosition click;
        drawStartScreen(box.app);
        // This takes the opening click's event from the script, as the main loop would, before the
        // box starts reading the scroll clicks.
        box.services.waitEvent();
        showInfoBox(box.app, click);
    } catch (const ScriptExhausted&) {
    }
    save(box.canvas(), "start-screen-info.png");
}
