// Input that waits while the program is busy: keys and wheel notches join
// the newest waiting input, so a screen is never more than one step behind.

#include "ui/WaitingInput.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

// Steps: R a press of Right, r its auto-repeat, L a press of Left, u Right
// let go, w a notch on, b a notch back, m a pointer move, c a click, t the
// program takes the oldest event.
// Each waiting event is written as its key (R, L) with "*n" for n presses
// and "~" for a repeat, or as "w+n" for notches, "m", "c".
std::string waitingAfter(const std::string& steps)
{
    std::deque<Event> queue;
    auto self = [](Event& e) -> Event& { return e; };
    for (const char step : steps) {
        Event e;
        switch (step) {
            case 'R':
            case 'r':
            case 'L':
                e.kind = EventKind::Key;
                e.key = step == 'L' ? KeyCode::Left : KeyCode::Right;
                e.autoRepeat = step == 'r';
                break;
            case 'w':
            case 'b':
                e.kind = EventKind::Wheel;
                e.wheelSteps = step == 'w' ? 1 : -1;
                break;
            case 'm':
                e.kind = EventKind::Mouse;
                break;
            case 'c':
                e.kind = EventKind::MouseHeld;
                e.pressed = 1;
                break;
            case 'u':
                dropOnRelease(queue, KeyCode::Right, self);
                continue;
            case 't':
                if (!queue.empty()) queue.pop_front();
                continue;
            default:
                ADD_FAILURE() << "unknown step " << step;
                continue;
        }
        if (!joinNewestWaiting(queue, e, self)) queue.push_back(e);
    }
    std::string out;
    for (const Event& e : queue) {
        if (!out.empty()) out += ' ';
        if (e.kind == EventKind::Key) {
            out += e.key == KeyCode::Left ? "L" : "R";
            if (e.autoRepeat) out += "~";
            if (e.keyPresses != 1) {
                out += '*';
                out += std::to_string(e.keyPresses);
            }
        } else if (e.kind == EventKind::Wheel) {
            out += e.wheelSteps > 0 ? "w+" : "w";
            out += std::to_string(e.wheelSteps);
        } else {
            out += e.pressed != 0 ? "c" : "m";
        }
    }
    return out;
}

struct Row {
    const char* name;
    const char* steps;
    const char* waiting;
};

TEST(WaitingInput, KeysAndNotchesJoinTheNewestWaitingInput)
{
    const Row rows[] = {
        {"repetitions add nothing to a press that still waits", "Rrrrr", "R"},
        {"once the press is taken its repetitions wait as one", "Rtrrrr", "R~"},
        {"a held key's repetition goes when it is let go", "Rtrrru", ""},
        {"a release leaves the key's own presses", "RRu", "R*2"},
        {"quick presses of one key wait as one event", "RRRR", "R*4"},
        {"another key in between keeps the order", "RLR", "R L R"},
        {"a click in between keeps the order", "RcR", "R c R"},
        {"moves are stepped over", "RmmR", "R*2 m m"},
        {"notches the same way add up", "wwmww", "w+4 m"},
        {"notches the other way wait apart", "wwbb", "w+2 w-2"},
        {"a repetition after a press of another key waits", "RLr", "R L R~"},
        {"a press after a waiting repetition stands for itself", "rR", "R"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(waitingAfter(row.steps), row.waiting);
    }
}

}  // namespace
