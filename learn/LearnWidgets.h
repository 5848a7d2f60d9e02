#pragma once
// Drawn pieces that the learn screen and the file overview share: buttons
// known by their rectangle and label number, scroll-arrow buttons, and texts
// that wipe their line up to the edge of their area.

#include "core/ScreenKit.h"

#include <string>
#include <utility>

struct App;

// A push button of a screen: rectangle (inclusive corners) and the number of
// its label in the message table, or -1 for an empty label.
struct LabelledButton {
    int x1, x2, y1, y2;
    int message;

    bool hit(const ClickPosition& click) const { return inside(click.x, click.y, x1, x2, y1, y2); }
    ScreenButton on(const App& app) const;
};

enum class ArrowDirection { Up, Down };

// An empty push button with a scroll arrow whose tip stands at (tipX, tipY),
// named to the keyboard and assistive technology by what it does.
struct ArrowButton {
    int x1, x2, y1, y2;
    int tipX, tipY;
    ArrowDirection direction;
    Text name;

    bool hit(const ClickPosition& click) const { return inside(click.x, click.y, x1, x2, y1, y2); }
};

// Raised: the arrow in DarkRed on the grey face. Pressed: White on the red face.
void drawButton(App& app, const ArrowButton& button);
void drawButtonPressed(App& app, const ArrowButton& button);

// The press protocol's steps 5 to 7 for an arrow button that stays on its screen.
template <class Action>
void pressArrowButton(App& app, const ArrowButton& button, Action&& action)
{
    drawButtonPressed(app, button);
    std::forward<Action>(action)();
    drawButton(app, button);
}

// A white box with a three-pixel black frame, as the term box and list box.
void drawTextBox(App& app, int x1, int y1, int x2, int y2);

// text followed by at least minBlanks blanks, and by as many more as it takes
// to reach rightEdge from x in the current font: the blanks, drawn opaque,
// wipe out the tail of a longer text drawn on that line before.
std::string padToEdge(Canvas& canvas, const std::string& text, int x, int rightEdge, int minBlanks);
