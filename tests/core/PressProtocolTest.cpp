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

TEST(PressProtocol, OnlyTheMessageThatBeganAPressActsAfterOneTick)
{
    TestApp t;
    t.services.press(100, 265);
    const Event press = t.services.waitEvent();
    const long pressedAt = t.services.nowMs();
    EXPECT_TRUE(pressBeganAfterPause(t.app, press));
    EXPECT_EQ(t.services.nowMs(), pressedAt + kTickMs);

    // Still held: a move with the button down is no second press.
    t.services.moveTo(110, 265);
    const Event move = t.services.waitEvent();
    const long movedAt = t.services.nowMs();
    EXPECT_FALSE(pressBeganAfterPause(t.app, move));
    EXPECT_EQ(t.services.nowMs(), movedAt) << "no pause without a new press";

    t.services.release();
    EXPECT_FALSE(pressBeganAfterPause(t.app, t.services.waitEvent()));
}
