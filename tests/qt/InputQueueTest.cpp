// The button state the screens read after each event: one physical click
// must count as one press, however its messages and the reads interleave.

#include "ui/qt/InputQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Steps: M a move at the button, P the left button goes down, R it comes up
// (messages as Qt hands them over); t the program takes the oldest event,
// b it reads the buttons. The reads are compared.
std::vector<int> run(const std::string& steps)
{
    InputQueue queue;
    std::vector<int> reads;
    for (const char step : steps) {
        switch (step) {
            case 'M':
                queue.pushMouse(50, 57, 0, 0, true);
                break;
            case 'P':
                queue.pushMouse(50, 57, 1, 1, false);
                break;
            case 'R':
                queue.pushMouse(50, 57, 0, 0, false);
                break;
            case 't':
                queue.take();
                break;
            case 'b':
                reads.push_back(queue.readButtons());
                break;
            default:
                ADD_FAILURE() << "unknown step " << step;
        }
    }
    return reads;
}

struct ClickRow {
    const char* name;
    const char* steps;
    std::vector<int> reads;
};

TEST(InputQueue, OneClickCountsAsOnePress)
{
    const ClickRow rows[] = {
        {"a quick tap taken after its release reads as held once", "MPRtbtbtb", {0, 1, 0}},
        {"a press read while held does not count again when its message is taken", "MPtbRtbtb", {1, 0, 0}},
        {"a held button reads as held on every read", "MPtbtbb", {1, 1, 1}},
        {"the next click after one read while held counts again", "MPtbRtbtbMPRtbtbtb", {1, 0, 0, 0, 1, 0}},
    };
    for (const ClickRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(run(row.steps), row.reads);
    }
}

}  // namespace

// The place of a press is its own message's, whatever came after it; the
// newest message moves the place on, and merged moves keep the last place.
TEST(InputQueue, ThePointerIsWhereItsMessagesPutIt)
{
    InputQueue queue;
    queue.pushMouse(20, 30, 1, 1, false);
    queue.pushMouse(200, 100, 1, 0, true);
    EXPECT_EQ(queue.x(), 200) << "the newest message, before the program takes any";
    queue.take();
    EXPECT_EQ(queue.x(), 20) << "the press just taken is where it was made";
    EXPECT_EQ(queue.y(), 30);
    queue.pushMouse(210, 110, 1, 0, true);
    queue.pushMouse(220, 120, 1, 0, true);
    EXPECT_EQ(queue.x(), 220) << "a message after the take moves it on";
    queue.take();
    EXPECT_EQ(queue.x(), 220) << "moves that waited together end at the last one";
    EXPECT_EQ(queue.y(), 120);
    queue.setPosition(-1, -1);
    EXPECT_EQ(queue.x(), -1);
}
