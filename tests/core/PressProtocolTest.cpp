// The press protocol every screen with drawn buttons follows: the pause
// before a hit test, and the pressed look lasting exactly as long as the action.

#include "core/ScreenKit.h"

#include "TestApp.h"

#include <gtest/gtest.h>

namespace {

const ScreenButton kButton{20, 200, 255, 280, "Datei lernen"};

// A face pixel away from the label.
Colour facePixel(TestApp& t)
{
    return t.canvas().pixel(25, 270);
}

}  // namespace

TEST(PressProtocol, PressedLookLastsAsLongAsTheAction)
{
    TestApp t;
    drawButton(t.app, kButton);
    Colour during = 0;
    pressButton(t.app, kButton, [&] { during = facePixel(t); });
    EXPECT_EQ(during, Palette::Red);
    EXPECT_EQ(facePixel(t), Palette::LightGrey);
}

TEST(PressProtocol, ActionThatLeavesTheScreenKeepsThePressedLook)
{
    struct LeaveCase {
        const char* name;
        AfterPress after;
        Colour face;
    };
    const LeaveCase cases[] = {
        {"stays on the screen", AfterPress::StayOnScreen, Palette::LightGrey},
        {"leaves the screen", AfterPress::LeaveScreen, Palette::Red},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TestApp t;
        drawButton(t.app, kButton);
        pressButton(t.app, kButton, [&] { return row.after; });
        EXPECT_EQ(facePixel(t), row.face);
    }
}

TEST(PressProtocol, HeldButtonPausesOneTickBeforeTheHitTest)
{
    TestApp t;
    t.services.press(100, 265);
    t.services.waitEvent();
    const long pressedAt = t.services.nowMs();
    EXPECT_TRUE(mouseHeldAfterPause(t.app));
    EXPECT_EQ(t.services.nowMs(), pressedAt + kTickMs);

    t.services.release();
    t.services.waitEvent();
    const long releasedAt = t.services.nowMs();
    EXPECT_FALSE(mouseHeldAfterPause(t.app));
    EXPECT_EQ(t.services.nowMs(), releasedAt) << "no pause without a held button";
}
