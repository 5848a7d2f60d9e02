#pragma once
// Shorthands that every screen uses: the drawn widgets with the program's
// fonts and emblem place, the pointer recording and the steps of the press
// protocol.

#include "core/App.h"
#include "ui/Widgets.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

// A button drawn with a label is one of the screen's elements, reached by
// the keyboard and named to assistive technology; an empty label draws a frame.
inline void drawButton(App& app, int x1, int x2, int y1, int y2, const std::string& label)
{
    drawButton(app.canvas, app.textFont, x1, x2, y1, y2, label);
    if (!label.empty()) app.services.elements().button(x1, x2, y1, y2, label);
}
inline void drawButtonPressed(App& app, int x1, int x2, int y1, int y2, const std::string& label)
{
    drawButtonPressed(app.canvas, app.textFont, x1, x2, y1, y2, label);
    if (!label.empty()) app.services.elements().button(x1, x2, y1, y2, label);
}
inline void drawEmblemCalm(App& app)
{
    drawEmblemCalm(app.canvas, app.emblem);
}
inline void drawEmblemStartled(App& app)
{
    drawEmblemStartled(app.canvas, app.emblem);
}

// The pointer position taken at the last Mouse or MouseHeld event. Screens
// test their hit areas against it, never against a position read later.
struct ClickPosition {
    int x = 0;
    int y = 0;

    void record(App& app, const Event& event)
    {
        if (event.kind == EventKind::Mouse || event.kind == EventKind::MouseHeld) {
            x = app.services.mouseX();
            y = app.services.mouseY();
        }
    }
};

// A drawn button: its rectangle in the argument order of drawButton (left,
// right, top, bottom, all inclusive) and its label.
struct ScreenButton {
    int x1 = 0;
    int x2 = 0;
    int y1 = 0;
    int y2 = 0;
    std::string label;
};

inline void drawButton(App& app, const ScreenButton& b)
{
    drawButton(app, b.x1, b.x2, b.y1, b.y2, b.label);
}
inline void drawButtonPressed(App& app, const ScreenButton& b)
{
    drawButtonPressed(app, b.x1, b.x2, b.y1, b.y2, b.label);
}

// The press protocol of every screen with drawn buttons, step by step within
// one pass of the screen's event loop. No release is ever detected.
//
//   step  what happens                                       the button shows
//   1     an event is taken; a Mouse or MouseHeld event:      raised
//         ClickPosition::record
//   2     pressBeganAfterPause reads the buttons (taking a    raised
//         latched quick press with it); unless the event of
//         step 1 pressed a button down -> pass ends
//   3     pause pauseTicks (one tick)                         raised
//   4     the screen tests the recorded position against its
//         hit areas (exclusive bounds; an area may be wider
//         than the drawn button); no hit -> pass ends         raised
//   5     pressButton: drawButtonPressed                      pressed
//   6     the action runs                                     pressed
//   7     the action stays on the screen: drawButton          raised
//         the action leaves the screen: nothing               pressed, until the
//                                                             next screen is drawn
//   next  the button is still held: nothing happens until     as above
//         the message of a new press is taken
//
// So the pressed look lasts exactly as long as the action, and every press
// acts once, on the screen that took its message: a button still held from
// the screen before, or from before a message box, does nothing however
// long it is held.

// Steps 2 and 3: true when the event just taken began a press, after the
// one-tick pause.
bool pressBeganAfterPause(App& app, const Event& event);

// Whether the event goes on with what an earlier press began: the second
// press of a double click, or a key's auto-repeat.
inline bool goesOnFromEarlierPress(const Event& event)
{
    return event.doubleClick || event.autoRepeat;
}

// What one view on show (a screen, or a box drawn over it) has taken of the
// person's input since it was shown. Many people double-click everything and
// hold keys down; a second click or a repetition acts only on the view that
// took the press it goes on from, never on a screen that press brought up.
// On that view it still acts only on controls where every step counts (the
// arrows, scrolling): elsewhere a second click would do again what the first
// did, on something the person has not seen yet.
//
//   event taken                          admits
//   a press, a key's press               yes, and remembers it
//   the second press of a double click   when this view took a press
//   a key's auto-repeat                  when this view took that key's press
//   anything else                        yes
//
// A screen keeps one for as long as it is built; a new screen starts afresh.
class ViewInput {
public:
    // The event as the view takes it: an empty event in place of one it does
    // not admit, whose press then leaves nothing latched behind.
    Event take(App& app, const Event& event);
    bool admits(const Event& event);

private:
    bool tookPress_ = false;
    std::uint32_t keysTaken_ = 0;
};

// For a view where no control steps: every event that goes on from an
// earlier press is taken as an empty event.
Event withoutRepeats(App& app, const Event& event);

// A key that stands for a click on a drawn button clicks its middle.
template <class Button>
ClickPosition middleOf(const Button& b)
{
    return {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2};
}

enum class AfterPress { StayOnScreen, LeaveScreen };

// Steps 5 to 7. The action returns nothing (it stays on the screen) or an
// AfterPress.
template <class Action>
void pressButton(App& app, const ScreenButton& button, Action&& action)
{
    drawButtonPressed(app, button);
    if constexpr (std::is_void_v<std::invoke_result_t<Action>>) {
        std::forward<Action>(action)();
    } else {
        if (std::forward<Action>(action)() == AfterPress::LeaveScreen) return;
    }
    drawButton(app, button);
}

// The rows a key or the wheel scrolls a list by: a wheel notch or Up/Down one
// row, Page Up/Down pageRows, times the presses a key event stands for; 0
// for any other event.
int scrollRowsOf(const Event& event, int pageRows);

// Puts the screen's snapshot back over the client area, if one is held.
void putSnapshotBack(App& app);
// The same with the window disabled meanwhile, so that no click lands on a
// half-restored screen.
void putSnapshotBackDisabled(App& app);

// Draws the background of a full screen: the checker pattern of the screen's
// colour on white, framed by a one-pixel black outline. The elements of the
// screen before are gone with it.
void drawScreenBackground(App& app, Colour pattern);

// "Aktuell geladene Datei:  NAME  mit N Datensätzen." in the current font of
// the canvas. The lines were laid out for names of at most 12 characters; a
// longer name is shortened with an ellipsis so that the whole line stays
// within maxWidth pixels.
std::string fileStatusText(App& app, int maxWidth);
// The same with the count written as the caller's screen writes it.
std::string fileStatusText(App& app, int maxWidth, const std::string& countText);

// text cut at its end, with "…" appended, so that it is
// at most maxWidth pixels wide in the current font of the canvas.
std::string fitWithEllipsis(Canvas& canvas, const std::string& text, int maxWidth);
