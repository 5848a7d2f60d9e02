/*
 * Draws the shared pieces in layers: the button face goes down first, then the arrow over it, and
 * last the button is registered under its spoken name. The pen, fill and colours set on the canvas
 * here stay set afterwards, apart from what drawTextBox puts back itself.
 */
#include "learn/LearnWidgets.h"

#include "core/App.h"

#include <algorithm>

namespace {

void drawArrow(App& app, const ArrowButton& button, Colour foreground, Colour background)
{
    Canvas& c = app.canvas;
    c.setPenWidth(1);
    c.setFill(FillStyle::Solid);
    c.setForeground(foreground);
    c.setBackground(background);
    if (button.direction == ArrowDirection::Up)
        drawArrowUp(c, button.tipX, button.tipY);
    else
        drawArrowDown(c, button.tipX, button.tipY);
}

}  // namespace

ScreenButton LabelledButton::on(const App& app) const
{
    // A negative message number never reaches the message table; it gives an empty label.
    return {x1, x2, y1, y2, message < 0 ? std::string() : app.message(message)};
}

void drawButton(App& app, const ArrowButton& b)
{
    drawButton(app, b.x1, b.x2, b.y1, b.y2, "");
    // The arrow must follow the face, which would otherwise cover it.
    drawArrow(app, b, Palette::DarkRed, Palette::LightGrey);
    app.services.elements().button(b.x1, b.x2, b.y1, b.y2, app.text(b.name));
}

void drawButtonPressed(App& app, const ArrowButton& b)
{
    drawButtonPressed(app, b.x1, b.x2, b.y1, b.y2, "");
    drawArrow(app, b, Palette::White, Palette::Red);
    app.services.elements().button(b.x1, b.x2, b.y1, b.y2, app.text(b.name));
}

void drawTextBox(App& app, int x1, int y1, int x2, int y2)
{
    Canvas& c = app.canvas;
    c.setForeground(Palette::Black);
    c.setFill(FillStyle::WhiteFill);
    c.setPenWidth(3);
    c.filledRectangle(x1, y1, x2, y2);
    c.setPenWidth(1);
    c.setFill(FillStyle::Solid);
}

std::string padToEdge(Canvas& canvas, const std::string& text, int x, int rightEdge, int minBlanks)
{
    // At least one pixel, since the width is a divisor below.
    const int blank = std::max(canvas.textWidth(" "), 1);
    // Both edges count, hence the + 1. With x 10, rightEdge 100 and 50 pixels of text, room is 41;
    // blanks of 4 pixels then give 41 / 4 + 1 = 11.
    const int room = rightEdge + 1 - x - canvas.textWidthUpTo(text, rightEdge + 1 - x);
    // One blank more than the room needs, so that rounding never leaves a pixel column.
    const int needed = room > 0 ? room / blank + 1 : 0;
    return text + std::string(static_cast<std::size_t>(std::max(needed, minBlanks)), ' ');
}
