/*
 * Draws buttons, arrows and emblems on a Canvas whose pen, colours, fill and font are shared
 * state. Nothing is restored afterwards, so the arrows, which set only the pen width, take
 * whatever colour and fill were left before them. Both button looks end in drawLabel, which gets
 * its position from labelPlace; both emblems go through drawEmblemFrame and differ only in the art
 * handed to it.
 */
#include "ui/Widgets.h"

#include "ui/EmblemArt.h"

namespace {

// Where a label stands in its button, the same for both looks so that a
// press does not make it jump. The divisions truncate toward zero, so a label
// wider than the button starts left of the centre by half the excess.
struct LabelPlace {
    int x = 0;
    int y = 0;
};

// Measures with the font selected at that moment, so the label's own font must be selected first.
// For x1 = 10, x2 = 110 and a text 40 wide, x is 10 + (100 - 40) / 2 = 40; with y1 = 20 and y2 =
// 44, y is 20 + 12 - 7 = 25.
LabelPlace labelPlace(Canvas& canvas, int x1, int x2, int y1, int y2, const std::string& label)
{
    return {x1 + ((x2 - x1) - canvas.textWidth(label)) / 2, y1 + (y2 - y1) / 2 - 7};
}

void drawLabel(Canvas& canvas, const FontRequest& textFont, Colour foreground, Colour background, int x1, int x2,
               int y1, int y2, const std::string& label)
{
    canvas.selectFont(textFont);
    canvas.setForeground(foreground);
    canvas.setBackground(background);
    // Opaque text paints its own background, so the background passed in has to match the button's
    // face or a box shows around the label.
    canvas.setBackgroundMode(BackgroundMode::Opaque);
    const LabelPlace place = labelPlace(canvas, x1, x2, y1, y2, label);
    canvas.drawText(place.x, place.y, label);
}

void drawEmblemFrame(Canvas& canvas, const EmblemSettings& emblem, const EmblemArt& art)
{
    const int left = emblem.emblemX;
    const int top = emblem.emblemY - kEmblemArtAbove;
    canvas.setPenWidth(1);
    canvas.setFill(FillStyle::Solid);
    canvas.setForeground(emblem.emblemBackground);
    // Filling the whole area first erases the frame drawn before; art cells without a colour then
    // show this background.
    canvas.filledRectangle(left, top, left + kEmblemWidth - 1, top + kEmblemHeight - 1);
    for (int row = 0; row < kEmblemHeight; ++row) {
        for (int column = 0; column < kEmblemWidth; ++column) {
            const std::optional<Colour> colour = emblemColour(art[row][column]);
            if (!colour) continue;
            canvas.setForeground(*colour);
            canvas.plot(left + column, top + row);
        }
    }
}

}  // namespace

void drawButton(Canvas& canvas, const FontRequest& textFont, int x1, int x2, int y1, int y2,
                const std::string& label)
{
    canvas.setFill(FillStyle::Solid);
    canvas.setPenWidth(1);
    canvas.setForeground(Palette::Black);
    canvas.rectangleOutline(x1, y1, x2, y2);
    // The outer ring of the frame stops one short at each end, so its four
    // outermost corner pixels stay as they were and the frame looks rounded.
    canvas.line(x1, y1 - 1, x2 + 1, y1 - 1);
    canvas.line(x1, y2 + 1, x2 + 1, y2 + 1);
    canvas.line(x1 - 1, y1, x1 - 1, y2 + 1);
    canvas.line(x2 + 1, y1, x2 + 1, y2 + 1);

    canvas.setForeground(Palette::LightGrey);
    // The face leaves two pixels inside the outline for the bevel: with x1 = 10 and x2 = 110 it
    // spans 13 to 107, between edges at 11, 12 and 108, 109.
    canvas.filledRectangle(x1 + 3, y1 + 3, x2 - 3, y2 - 3);

    canvas.setForeground(Palette::White);
    canvas.line(x1 + 2, y2 - 3, x1 + 2, y1 + 2);
    canvas.line(x1 + 1, y2 - 2, x1 + 1, y1 + 1);
    canvas.line(x1 + 2, y1 + 2, x2 - 1, y1 + 2);
    canvas.line(x1 + 2, y1 + 1, x2, y1 + 1);

    canvas.setForeground(Palette::DarkGrey);
    canvas.line(x1 + 2, y2 - 2, x2 - 2, y2 - 2);
    canvas.line(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
    canvas.line(x2 - 2, y2 - 2, x2 - 2, y1 + 2);
    canvas.line(x2 - 1, y2 - 1, x2 - 1, y1 + 1);

    drawLabel(canvas, textFont, Palette::DarkRed, Palette::LightGrey, x1, x2, y1, y2, label);
}

void drawButtonPressed(Canvas& canvas, const FontRequest& textFont, int x1, int x2, int y1, int y2,
                       const std::string& label)
{
    canvas.setFill(FillStyle::Solid);
    canvas.setPenWidth(1);
    canvas.setForeground(Palette::Red);
    canvas.setBackground(Palette::Red);
    // Covers the raised face and bevel but not the outline, which must already stand from
    // drawButton with the same corners.
    canvas.filledRectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1);

    canvas.setForeground(Palette::Black);
    canvas.line(x1 + 1, y2 - 1, x1 + 1, y1 + 1);
    canvas.line(x1 + 1, y1 + 1, x2, y1 + 1);

    drawLabel(canvas, textFont, Palette::White, Palette::Red, x1, x2, y1, y2, label);
}

void drawArrowDown(Canvas& canvas, int x, int y)
{
    canvas.setPenWidth(1);
    canvas.plot(x, y);
    canvas.drawTo(x - 9, y - 9);
    canvas.drawTo(x - 3, y - 9);
    canvas.drawTo(x - 3, y - 16);
    canvas.drawTo(x + 3, y - 16);
    canvas.drawTo(x + 3, y - 9);
    canvas.drawTo(x + 9, y - 9);
    canvas.drawTo(x, y);
    // The seed lies inside the head, whose slanted sides are at x - 4 and x + 4 in that row. The
    // outline must be closed by then, or the fill would run out.
    canvas.floodFill(x, y - 4);
}

// Mirrors drawArrowDown about the tip: for y = 50 the head ends at 59 and the shaft at 66.
void drawArrowUp(Canvas& canvas, int x, int y)
{
    canvas.setPenWidth(1);
    canvas.plot(x, y);
    canvas.drawTo(x - 9, y + 9);
    canvas.drawTo(x - 3, y + 9);
    canvas.drawTo(x - 3, y + 16);
    canvas.drawTo(x + 3, y + 16);
    canvas.drawTo(x + 3, y + 9);
    canvas.drawTo(x + 9, y + 9);
    canvas.drawTo(x, y);
    canvas.floodFill(x, y + 4);
}

void drawEmblemCalm(Canvas& canvas, const EmblemSettings& emblem)
{
    drawEmblemFrame(canvas, emblem, kEmblemCalmArt);
}

void drawEmblemStartled(Canvas& canvas, const EmblemSettings& emblem)
{
    drawEmblemFrame(canvas, emblem, kEmblemStartledArt);
}
