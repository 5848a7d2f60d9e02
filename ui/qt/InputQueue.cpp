#include "ui/qt/InputQueue.h"

#include <algorithm>

void InputQueue::pushMouse(int x, int y, int buttons, int pressed, bool move)
{
    x_ = x;
    y_ = y;
    buttons_ = buttons;
    const EventKind kind = buttons != 0 ? EventKind::MouseHeld : EventKind::Mouse;
    // Moves pile up while the program is busy; like the old systems, only the
    // latest one waits in the queue, since the position is read live anyway.
    if (move && !events_.empty() && events_.back().move && events_.back().event.kind == kind) return;
    events_.push_back({{kind, 0}, pressed, move});
}

void InputQueue::push(EventKind kind, int commandId)
{
    const bool isRedraw = kind == EventKind::Redraw;
    if (isRedraw && std::any_of(events_.begin(), events_.end(),
                                [](const Queued& q) { return q.event.kind == EventKind::Redraw; }))
        return;
    events_.push_back({{kind, commandId}, 0, false});
}

Event InputQueue::take()
{
    if (events_.empty()) return {};
    const Queued front = events_.front();
    events_.pop_front();
    takenPress_ |= front.pressed;
    return front.event;
}

void InputQueue::clear()
{
    events_.clear();
    takenPress_ = 0;
}

int InputQueue::readButtons()
{
    const int result = buttons_ | takenPress_;
    takenPress_ = 0;
    // A press seen here while its button is held has been answered; when its
    // message is taken later, it must not count as a second click.
    for (Queued& queued : events_) queued.pressed &= ~buttons_;
    return result;
}
