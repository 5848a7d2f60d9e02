#pragma once
// How keys and wheel notches join the input that waits while the program is
// busy, so that a screen is never more than one step behind the person. Both
// the real event queue and the scripted world queue input by these rules.
//
//   arrives                          waiting, newest first, moves skipped   result
//   a key's auto-repeat              any event of the same key              dropped
//   a key's press                    a press of the same key                keyPresses + 1
//   wheel notches                    notches the same way                   added up
//   the key's release                auto-repeats of that key               removed
//   anything else                                                           queued
//
// Only the newest waiting input is joined: a key never jumps over a press
// or another key that came after it.

#include "ui/ScreenServices.h"

#include <algorithm>

// Joins the incoming key or wheel event into a waiting one; false when it
// must be queued as an event of its own.
bool joinWaiting(Event& waiting, const Event& incoming);

// Whether a waiting event is dropped when this key is released: only the
// key's auto-repeats, so a held key stops at its release.
bool droppedOnRelease(const Event& waiting, KeyCode released);

// Whether the event waits with nothing a newer input could not step over.
inline bool isPlainMove(const Event& event)
{
    return (event.kind == EventKind::Mouse || event.kind == EventKind::MouseHeld) && event.pressed == 0;
}

// The queue's element gives its Event through eventOf. Returns true when the
// incoming event joined one that waits.
template <class Queue, class EventOf>
bool joinNewestWaiting(Queue& queue, const Event& incoming, EventOf eventOf)
{
    if (incoming.kind != EventKind::Key && incoming.kind != EventKind::Wheel) return false;
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
        Event& waiting = eventOf(*it);
        if (isPlainMove(waiting)) continue;
        return joinWaiting(waiting, incoming);
    }
    return false;
}

template <class Queue, class EventOf>
void dropOnRelease(Queue& queue, KeyCode released, EventOf eventOf)
{
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [&](auto& element) { return droppedOnRelease(eventOf(element), released); }),
                queue.end());
}
