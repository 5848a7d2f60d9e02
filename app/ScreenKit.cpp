/*
 * Paints a screen's backdrop, pattern before frame, and leaves the canvas with solid fill, black
 * foreground and white background.
 */
#include "app/ScreenKit.h"

void drawScreenBackground(App& app, Colour pattern)
{
    Canvas& c = app.canvas;
    c.setPenWidth(1);
    c.setFill(FillStyle::CheckerFill);
    c.setForeground(pattern);
    c.setBackground(Palette::White);
    c.filledRectangle(0, 0, 637, 419);
    c.setFill(FillStyle::Solid);
    c.setForeground(Palette::Black);
    c.rectangleOutline(0, 0, 637, 419);
}
