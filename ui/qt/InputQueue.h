#pragma once
// The program's own event queue and the mouse state behind it. Qt's handlers
// only append here; the program takes events one at a time when it asks.

#include "ui/ScreenServices.h"

#include <deque>

class InputQueue {
public:
    // A mouse message. pressed holds the buttons this message pressed down;
    // doubleClick marks the second press of a double click.
    void pushMouse(int x, int y, int buttons, int pressed, bool move, bool doubleClick = false);
    void push(EventKind kind, int commandId = 0);
    // Keys and notches join the input that waits (ui/WaitingInput.h).
    void pushKey(KeyCode key, bool autoRepeat = false, char32_t character = 0);
    void releaseKey(KeyCode key);
    void pushWheel(int steps);

    bool empty() const { return events_.empty(); }
    // Takes the oldest event. A press it carries counts as held for the next
    // button read, so a quick tap is seen even when the release came with it.
    Event take();
    void clear();
    // A modal window closed: no press from before it or during it is read
    // as held again.
    void clearLatch();

    // The pointer's place in the main window, from the messages themselves:
    // the newest one, or the one the program took last. Never read from
    // the global pointer, whose mapping into the window goes wrong where a
    // window manager reports the window's place late.
    int x() const { return x_; }
    int y() const { return y_; }
    // The pointer moved without a message for the program (a wheel turned,
    // the pointer left the window).
    void setPosition(int x, int y);
    // The buttons held as every window of the program saw them, which may
    // differ from the last message of the main window: a release over a
    // message box never reaches it.
    void setHeld(int buttons) { buttons_ = buttons; }
    // The buttons held now, plus a press taken with an event since the last read.
    int readButtons();

    struct Queued {
        Event event;
        // The part of the press that still counts as a click for the latch;
        // the event itself keeps the whole press.
        int latch = 0;
        bool move = false;
        // Where a mouse message happened, in the main window's pixels.
        int x = 0;
        int y = 0;
    };

private:
    std::deque<Queued> events_;
    int x_ = 0;
    int y_ = 0;
    int buttons_ = 0;
    int takenPress_ = 0;
};
