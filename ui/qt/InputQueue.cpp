#include "ui/qt/InputQueue.h"

#include "ui/WaitingInput.h"

#include <algorithm>

namespace {

Event& eventOf(InputQueue::Queued& queued)
{
    return queued.event;
}

}  // namespace

void InputQueue::pushMouse(int x, int y, int buttons, int pressed, bool move, bool doubleClick)
{
    x_ = x;
    y_ = y;
    buttons_ = buttons;
    const EventKind kind = buttons != 0 ? EventKind::MouseHeld : EventKind::Mouse;
    // Moves pile up while the program is busy; like the old systems, only the
    // latest one waits in the queue, since the position is read live anyway.
    if (move && !events_.empty() && events_.back().move && events_.back().event.kind == kind) {
        events_.back().x = x;
        events_.back().y = y;
        return;
    }
    Event event{kind, 0};
    event.pressed = pressed;
    event.doubleClick = doubleClick && pressed != 0;
    events_.push_back({event, pressed, move, x, y});
}

void InputQueue::setPosition(int x, int y)
{
    x_ = x;
    y_ = y;
}

void InputQueue::push(EventKind kind, int commandId)
{
    const bool isRedraw = kind == EventKind::Redraw;
    if (isRedraw && std::any_of(events_.begin(), events_.end(),
                                [](const Queued& q) { return q.event.kind == EventKind::Redraw; }))
        return;
    events_.push_back({{kind, commandId}, 0, false, 0, 0});
}

void InputQueue::pushKey(KeyCode key, bool autoRepeat, char32_t character)
{
    Event event{EventKind::Key, 0};
    event.key = key;
    event.autoRepeat = autoRepeat;
    event.character = character;
    if (joinNewestWaiting(events_, event, eventOf)) return;
    events_.push_back({event, 0, false, 0, 0});
}

void InputQueue::releaseKey(KeyCode key)
{
    dropOnRelease(events_, key, eventOf);
}

void InputQueue::pushWheel(int steps)
{
    if (steps == 0) return;
    Event event{EventKind::Wheel, 0};
    event.wheelSteps = steps;
    if (joinNewestWaiting(events_, event, eventOf)) return;
    events_.push_back({event, 0, false, 0, 0});
}

Event InputQueue::take()
{
    if (events_.empty()) return {};
    const Queued front = events_.front();
    events_.pop_front();
    takenPress_ |= front.latch;
    // A press is where it was made, even when the pointer has moved on
    // since; a later message moves the position on again.
    if (front.event.kind == EventKind::Mouse || front.event.kind == EventKind::MouseHeld)
        setPosition(front.x, front.y);
    return front.event;
}

void InputQueue::clear()
{
    events_.clear();
    takenPress_ = 0;
}

void InputQueue::clearLatch()
{
    takenPress_ = 0;
    for (Queued& queued : events_) {
        queued.latch = 0;
        queued.event.pressed = 0;
    }
}

int InputQueue::readButtons()
{
    const int result = buttons_ | takenPress_;
    takenPress_ = 0;
    // A press seen here while its button is held has been read; when its
    // message is taken later, it must not read as held a second time.
    for (Queued& queued : events_) queued.latch &= ~buttons_;
    return result;
}
