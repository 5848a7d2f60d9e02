#pragma once
// The program's own drawn controls: push buttons in their raised and pressed
// looks, the scroll arrows and the two emblem frames.

#include "ui/Canvas.h"
#include "ui/Emblem.h"
#include "ui/FontRequest.h"

#include <string>

// Inclusive corners; the order of the arguments is left, right, top, bottom.
void drawButton(Canvas& canvas, const FontRequest& textFont, int x1, int x2, int y1, int y2,
                const std::string& label);
void drawButtonPressed(Canvas& canvas, const FontRequest& textFont, int x1, int x2, int y1, int y2,
                       const std::string& label);

// Filled arrows with the tip at (x, y), in the current foreground colour and fill style.
void drawArrowDown(Canvas& canvas, int x, int y);
void drawArrowUp(Canvas& canvas, int x, int y);

void drawEmblemCalm(Canvas& canvas, const EmblemSettings& emblem);
void drawEmblemStartled(Canvas& canvas, const EmblemSettings& emblem);

// Hit test with exclusive bounds: x1 < x < x2 and y1 < y < y2.
constexpr bool inside(int x, int y, int x1, int x2, int y1, int y2)
{
    return x1 < x && x < x2 && y1 < y && y < y2;
}
