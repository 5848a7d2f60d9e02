#include "ui/WaitingInput.h"

bool joinWaiting(Event& waiting, const Event& incoming)
{
    if (incoming.kind == EventKind::Wheel) {
        if (waiting.kind != EventKind::Wheel || (waiting.wheelSteps > 0) != (incoming.wheelSteps > 0))
            return false;
        waiting.wheelSteps += incoming.wheelSteps;
        return true;
    }
    if (incoming.kind != EventKind::Key || waiting.kind != EventKind::Key || waiting.key != incoming.key)
        return false;
    // Typed text keeps every character, in its order.
    if (incoming.key == KeyCode::Character && waiting.character != incoming.character) return false;
    if (incoming.autoRepeat) return true;
    // A press after a repetition that still waits stands for itself: the
    // repetition was the same key held before.
    if (waiting.autoRepeat) {
        waiting.autoRepeat = false;
        waiting.keyPresses = incoming.keyPresses;
        return true;
    }
    waiting.keyPresses += incoming.keyPresses;
    return true;
}

bool droppedOnRelease(const Event& waiting, KeyCode released)
{
    return waiting.kind == EventKind::Key && waiting.key == released && waiting.autoRepeat;
}
