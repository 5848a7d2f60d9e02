// The drawn controls pixel by pixel: the button's frame, edges and label
// place, the pressed look and what it leaves behind, the arrows' fill, and
// the emblem's box.

#include "ui/Widgets.h"

#include "ui/EmblemArt.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A canvas painted in a colour no widget uses, so that untouched pixels show.
constexpr Colour kUntouched = colourFromRgb(10, 200, 170);

// The canvas holds the address of texts, so an instance must stay where it was built: a copied or
// moved one would go on logging into the old vector.
struct WidgetCanvas {
    Canvas canvas;
    std::vector<DrawnText> texts;
    FontRequest textFont = makeFont(13);

    WidgetCanvas()
    {
        // Solid must be set before the rectangle is drawn: its border takes the foreground colour
        // but its interior takes the fill pattern, and both have to be kUntouched.
        canvas.setFill(FillStyle::Solid);
        canvas.setForeground(kUntouched);
        canvas.filledRectangle(0, 0, Canvas::kWidth - 1, Canvas::kHeight - 1);
        canvas.setTextLog(&texts);
    }
    int labelWidth(const std::string& label)
    {
        // textWidth measures with the font currently selected, so the label font has to be
        // selected first.
        canvas.selectFont(textFont);
        return canvas.textWidth(label);
    }
};

struct PixelCase {
    const char* name;
    int x;
    int y;
    Colour colour;
};

// Uses EXPECT, so one wrong pixel does not hide the rest of the table, and the trace names the
// failing row. pixel() drops the opaque byte, so palette colours compare directly; a coordinate
// off the canvas reads as 0.
void expectPixels(const Canvas& canvas, const std::vector<PixelCase>& cases)
{
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(canvas.pixel(row.x, row.y), row.colour) << "at (" << row.x << ", " << row.y << ")";
    }
}

// The button of the start screen: drawButton(20, 200, 255, 280, "Datei lernen").
constexpr int kX1 = 20, kX2 = 200, kY1 = 255, kY2 = 280;
const std::string kLabel = "Datei lernen";

}  // namespace

// The outer ring lies one pixel outside the given rectangle, on x = 19 and 201 and y = 254 and
// 281, without its four corners. Pixels where two edges meet, such as (198, 257) and (22, 278),
// fix which edge wins, so a new drawing order can fail here even if each edge keeps its length.
TEST(Widgets, ButtonFrameEdgesAndFace)
{
    WidgetCanvas w;
    drawButton(w.canvas, w.textFont, kX1, kX2, kY1, kY2, kLabel);
    using namespace Palette;
    expectPixels(w.canvas, {
                               {"outer corner top left stays", 19, 254, kUntouched},
                               {"outer corner top right stays", 201, 254, kUntouched},
                               {"outer corner bottom left stays", 19, 281, kUntouched},
                               {"outer corner bottom right stays", 201, 281, kUntouched},
                               {"outline corner", 20, 255, Black},
                               {"outline bottom right", 200, 280, Black},
                               {"outer ring top starts at x1", 20, 254, Black},
                               {"outer ring top ends at x2", 200, 254, Black},
                               {"outer ring left starts at y1", 19, 255, Black},
                               {"outer ring left ends at y2", 19, 280, Black},
                               {"outer ring right", 201, 268, Black},
                               {"outer ring bottom", 110, 281, Black},
                               {"nothing outside the frame", 18, 268, kUntouched},
                               {"face", 25, 270, LightGrey},
                               {"face bottom right", 197, 277, LightGrey},
                               {"inner corner x1+1, y1+1 is never painted", 21, 256, kUntouched},
                               {"highlight left, outer", 21, 270, White},
                               {"highlight left, inner", 22, 270, White},
                               {"highlight top, outer", 110, 256, White},
                               {"highlight top, inner", 110, 257, White},
                               {"highlight top runs to x2-1", 199, 256, White},
                               {"highlight top stops at the frame", 200, 256, Black},
                               {"highlight top, inner, over the shadow's end", 198, 257, White},
                               {"highlight left reaches y2-2", 21, 278, White},
                               {"shadow bottom, inner", 110, 278, DarkGrey},
                               {"shadow bottom, outer", 110, 279, DarkGrey},
                               {"shadow right, inner", 198, 268, DarkGrey},
                               {"shadow right, outer", 199, 268, DarkGrey},
                               {"shadow bottom meets the highlight", 22, 278, DarkGrey},
                               {"shadow bottom, outer, starts at x1+1", 21, 279, DarkGrey},
                               {"shadow right, outer, starts at y2-1", 199, 279, DarkGrey},
                               {"shadow right, inner, stops below y1+2", 198, 258, DarkGrey},
                           });
}

// Position and colours come from the text log, not from pixels, so the expected place follows from
// the label's measured width and the glyph shapes do not matter.
TEST(Widgets, ButtonLabelIsCentredByIntegerRules)
{
    struct LabelCase {
        const char* name;
        int x1, x2, y1, y2;
        std::string label;
        int expectedY;
    };
    const LabelCase cases[] = {
        {"start screen button", kX1, kX2, kY1, kY2, kLabel, 260},
        {"odd height drops the half pixel", 100, 300, 10, 35, "Laden", 15},
        {"label wider than the button", 100, 120, 40, 65, "Datei editieren", 45},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        WidgetCanvas w;
        const int width = w.labelWidth(row.label);
        drawButton(w.canvas, w.textFont, row.x1, row.x2, row.y1, row.y2, row.label);
        // ASSERT, because texts[0] is read next and must exist.
        ASSERT_EQ(w.texts.size(), 1u);
        const DrawnText& t = w.texts[0];
        EXPECT_EQ(t.text, row.label);
        EXPECT_EQ(t.y, row.expectedY);
        // room is x2 - x1, not a pixel count: 180 for the start screen button. A label 81 wide
        // would begin at 20 + 99 / 2 = 69; one 91 wide in the 20-pixel room would begin at 100 -
        // 71 / 2 = 65, left of the button.
        const int room = row.x2 - row.x1;
        // Half the spare room on the left; half the excess on the left when
        // there is none, both halves rounded toward zero.
        const int expectedX = width <= room ? row.x1 + (room - width) / 2 : row.x1 - (width - room) / 2;
        EXPECT_EQ(t.x, expectedX);
        EXPECT_EQ(t.foreground, Palette::DarkRed);
        EXPECT_EQ(t.background, Palette::LightGrey);
        EXPECT_EQ(t.font, w.textFont);
    }
}

TEST(Widgets, ButtonWithEmptyLabelIsAPlainPanel)
{
    WidgetCanvas w;
    drawButton(w.canvas, w.textFont, 20, 619, 10, 230, "");
    // Canvas::drawText returns before logging when the text is empty, so this holds even if the
    // empty label is passed on to it.
    EXPECT_TRUE(w.texts.empty());
    // Outline and edges take three pixels on each side, so the face runs from x = 23 to 616; steps
    // of 37 sample it from 23 to 615.
    for (int x = 23; x <= 616; x += 37) EXPECT_EQ(w.canvas.pixel(x, 120), Palette::LightGrey) << x;
}

// Draws the button raised, pressed and raised again, then compares the last picture with the
// first. The pixel at (21, 256) is skipped by drawButton but painted black by drawButtonPressed,
// so it is the one difference that survives the redraw.
TEST(Widgets, PressedLookAndTheOnePixelItLeavesBehind)
{
    WidgetCanvas w;
    drawButton(w.canvas, w.textFont, kX1, kX2, kY1, kY2, kLabel);
    const ImageHandle raised = w.canvas.grabImage(0, 0, Canvas::kWidth - 1, Canvas::kHeight - 1);

    drawButtonPressed(w.canvas, w.textFont, kX1, kX2, kY1, kY2, kLabel);
    using namespace Palette;
    expectPixels(w.canvas, {
                               {"outline untouched", 20, 255, Black},
                               {"outer ring untouched", 19, 268, Black},
                               {"outer corner untouched", 19, 254, kUntouched},
                               {"inner shadow corner", 21, 256, Black},
                               {"inner shadow left", 21, 279, Black},
                               {"inner shadow top", 199, 256, Black},
                               {"red where the highlight was", 22, 270, Red},
                               {"red where the shadow was", 199, 268, Red},
                               {"red bottom edge", 110, 279, Red},
                               {"red face", 25, 270, Red},
                           });
    // The log keeps growing across calls: entry 0 is the raised label, entry 1 the pressed one.
    ASSERT_EQ(w.texts.size(), 2u);
    EXPECT_EQ(w.texts[1].x, w.texts[0].x) << "the label does not shift";
    EXPECT_EQ(w.texts[1].y, w.texts[0].y);
    EXPECT_EQ(w.texts[1].foreground, White);
    EXPECT_EQ(w.texts[1].background, Red);

    drawButton(w.canvas, w.textFont, kX1, kX2, kY1, kY2, kLabel);
    std::vector<std::pair<int, int>> differences;
    // The whole canvas is compared, so a stray pixel far from the button counts too. The index y *
    // kWidth + x fits only because the image was grabbed from (0, 0) over the full width.
    for (int y = 0; y < Canvas::kHeight; ++y)
        for (int x = 0; x < Canvas::kWidth; ++x)
            if (w.canvas.pixel(x, y) != raised->pixels[static_cast<std::size_t>(y * Canvas::kWidth + x)])
                differences.emplace_back(x, y);
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0], std::make_pair(kX1 + 1, kY1 + 1));
    EXPECT_EQ(w.canvas.pixel(kX1 + 1, kY1 + 1), Black);
}

// The fill stops at the foreground colour. A blue line laid across the head before the arrow is
// drawn therefore splits the inside of the outline: the seed's side fills, while the part near the
// tip keeps kUntouched.
TEST(Widgets, ArrowsFillOnlyUpToTheForegroundColour)
{
    struct ArrowCase {
        const char* name;
        bool down;
        int barrierY;   // a line in the foreground colour across the head
        int beyondY;    // inside the outline, cut off from the seed by the barrier
        int filledY;    // on the seed's side
        int outsideY;   // just past the tip
        int shaftEndY;  // the shaft's far edge
    };
    // The second row mirrors the first about the tip at y = 100: each value is 200 minus its
    // partner, so 97 becomes 103 and 84 becomes 116.
    const ArrowCase cases[] = {
        {"down", true, 97, 99, 90, 101, 84},
        {"up", false, 103, 101, 110, 99, 116},
    };
    constexpr int kTipX = 100, kTipY = 100;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        WidgetCanvas w;
        w.canvas.setFill(FillStyle::Solid);
        w.canvas.setForeground(Palette::Blue);
        // Canvas::line leaves out its end point, so this paints x = 80 to 120. That is wider than
        // the head, which reaches 9 pixels to either side, so the fill finds no gap.
        w.canvas.line(80, row.barrierY, 121, row.barrierY);
        if (row.down)
            drawArrowDown(w.canvas, kTipX, kTipY);
        else
            drawArrowUp(w.canvas, kTipX, kTipY);
        // filledY lies one row past the head's wide end, where only the shaft is left. The shaft's
        // corner is 3 from the middle, so an offset of 2 is inside and one of 5 outside.
        expectPixels(w.canvas, {
                                   {"tip", kTipX, kTipY, Palette::Blue},
                                   {"head corner", kTipX - 9, kTipY + (row.down ? -9 : 9), Palette::Blue},
                                   {"shaft corner", kTipX + 3, row.shaftEndY, Palette::Blue},
                                   {"filled on the seed's side", kTipX, row.filledY, Palette::Blue},
                                   {"filled beside the seed", kTipX - 2, row.filledY, Palette::Blue},
                                   {"cut off by the barrier", kTipX, row.beyondY, kUntouched},
                                   {"past the tip", kTipX, row.outsideY, kUntouched},
                                   {"beside the shaft", kTipX - 5, row.filledY, kUntouched},
                                   {"past the shaft", kTipX, row.shaftEndY + (row.down ? -1 : 1), kUntouched},
                               });
    }
}

TEST(Widgets, ArrowFillUsesTheCallersFillStyle)
{
    WidgetCanvas w;
    w.canvas.setForeground(Palette::Red);
    w.canvas.setBackground(Palette::White);
    // Set after the WidgetCanvas has painted itself, which needs a solid fill and leaves that
    // style selected.
    w.canvas.setFill(FillStyle::CheckerFill);
    drawArrowDown(w.canvas, 100, 100);
    // In the checker pattern a pixel takes the background when x + y is even.
    EXPECT_EQ(w.canvas.pixel(100, 90), Palette::White);
    EXPECT_EQ(w.canvas.pixel(101, 90), Palette::Red);
    // 100 + 100 is even, so the pattern would give White here. Red shows that the outline comes
    // from the pen, which ignores the fill style.
    EXPECT_EQ(w.canvas.pixel(100, 100), Palette::Red) << "the outline is solid";
}

// The box is 33 pixels wide and 43 high and starts 10 rows above emblemY: for {50, 105} it covers
// x = 50 to 82 and y = 95 to 137. Each pixel inside must be painted, even where the art is empty,
// and the one-pixel ring around it must stay untouched.
TEST(Widgets, EmblemFillsExactlyItsBox)
{
    struct EmblemCase {
        const char* name;
        EmblemSettings place;
        bool startled;
    };
    const EmblemCase cases[] = {
        {"calm on the start screen", {50, 105, Palette::White}, false},
        {"startled on the quiz screen", {580, 30, Palette::LightGrey}, true},
        {"startled in the file overview", {35, 207, Palette::LightGrey}, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        WidgetCanvas w;
        if (row.startled)
            drawEmblemStartled(w.canvas, row.place);
        else
            drawEmblemCalm(w.canvas, row.place);
        const int left = row.place.emblemX, right = left + 32;
        const int top = row.place.emblemY - 10, bottom = row.place.emblemY + 32;
        for (int y = top - 1; y <= bottom + 1; ++y) {
            EXPECT_EQ(w.canvas.pixel(left - 1, y), kUntouched) << y;
            EXPECT_EQ(w.canvas.pixel(right + 1, y), kUntouched) << y;
        }
        for (int x = left; x <= right; ++x) {
            EXPECT_EQ(w.canvas.pixel(x, top - 1), kUntouched) << x;
            EXPECT_EQ(w.canvas.pixel(x, bottom + 1), kUntouched) << x;
            // ASSERT ends the test at the first hole; with EXPECT an unpainted box would print 33
            // * 43 = 1419 messages.
            for (int y = top; y <= bottom; ++y) ASSERT_NE(w.canvas.pixel(x, y), kUntouched) << x << ", " << y;
        }
    }
}

// Drawing one frame over the other must give the same pixels as drawing it alone. A cell that a
// frame skipped would still show the frame beneath it, so both orders are tried.
TEST(Widgets, EachEmblemFrameCoversTheOtherCompletely)
{
    const EmblemSettings place{580, 180, Palette::LightGrey};
    WidgetCanvas calmOnly, startledThenCalm, calmThenStartled, startledOnly;
    drawEmblemCalm(calmOnly.canvas, place);
    drawEmblemStartled(startledThenCalm.canvas, place);
    drawEmblemCalm(startledThenCalm.canvas, place);
    drawEmblemCalm(calmThenStartled.canvas, place);
    drawEmblemStartled(calmThenStartled.canvas, place);
    drawEmblemStartled(startledOnly.canvas, place);
    int differences = 0;
    for (int y = place.emblemY - 10; y <= place.emblemY + 32; ++y) {
        for (int x = place.emblemX; x <= place.emblemX + 32; ++x) {
            EXPECT_EQ(startledThenCalm.canvas.pixel(x, y), calmOnly.canvas.pixel(x, y)) << x << ", " << y;
            EXPECT_EQ(calmThenStartled.canvas.pixel(x, y), startledOnly.canvas.pixel(x, y)) << x << ", " << y;
            differences += calmOnly.canvas.pixel(x, y) != startledOnly.canvas.pixel(x, y);
        }
    }
    // Without this check the equalities above would also hold if both functions drew the same
    // picture.
    EXPECT_GT(differences, 100) << "the two frames should look clearly different";
}

// The layout the emblem keeps: rows of the art counted from the box's top,
// which lies 10 rows above emblemY.
TEST(Widgets, EmblemArtKeepsItsLayout)
{
    // Both row bounds are included, so 0 to 42 takes in the full height of the art.
    auto count = [](const EmblemArt& art, char c, int fromRow, int toRow) {
        int n = 0;
        for (int r = fromRow; r <= toRow; ++r)
            for (const char p : art[static_cast<std::size_t>(r)]) n += p == c;
        return n;
    };
    auto rowIsEmpty = [](const EmblemArt& art, int r) {
        return art[static_cast<std::size_t>(r)].find_first_not_of('.') == std::string_view::npos;
    };
    const EmblemArt& calm = kEmblemCalmArt;
    const EmblemArt& startled = kEmblemStartledArt;

    // Art row r lands on screen row emblemY - 10 + r, so these ten rows lie above emblemY and row
    // 10 is emblemY itself.
    for (int r = 0; r < 10; ++r) EXPECT_TRUE(rowIsEmpty(calm, r)) << "calm: above the mortarboard, row " << r;
    EXPECT_GT(count(calm, 'K', 10, 17), 100) << "calm: mortarboard on emblemY .. +7";
    EXPECT_EQ(count(calm, 'K', 0, 9), 0);
    EXPECT_GT(count(startled, 'K', 0, 7), 100) << "startled: mortarboard lifted to the top";
    EXPECT_GT(count(startled, 'R', 8, 17), 20) << "startled: hair between the cap and the bowl";

    // The bowl with its face holds rows emblemY + 8 .. + 17 (art rows 18..27).
    EXPECT_GT(count(calm, 'Y', 18, 27), 50) << "calm face";
    // Equal counts for the full art and for the band mean that no 'Y' lies outside the face,
    // without fixing how many there are.
    EXPECT_EQ(count(calm, 'Y', 0, 42), count(calm, 'Y', 18, 27));
    EXPECT_EQ(count(calm, 'B', 18, 27), 8) << "two 2 x 2 blue eyes";
    EXPECT_EQ(count(calm, 'B', 0, 42), 8);
    EXPECT_GT(count(startled, 'G', 18, 27), 50) << "startled face";
    EXPECT_EQ(count(startled, 'G', 0, 42), count(startled, 'G', 18, 27));
    EXPECT_EQ(count(startled, 'B', 18, 27), 8);
    EXPECT_GT(count(startled, 'r', 18, 27), 3) << "dark red frown";
    EXPECT_EQ(count(startled, 'Y', 0, 42), 0);
    for (const EmblemArt* art : {&calm, &startled}) {
        EXPECT_GT(count(*art, 'R', 18, 18), 10) << "the bowl starts at emblemY + 8";
        EXPECT_GT(count(*art, 'R', 27, 27), 5) << "and ends at emblemY + 17";
    }

    // Below the bowl only the stem (columns 15..18) and the tassel at the
    // right edge: stem and dot are the same in both frames, the dot is
    // centred on column 16 and sits on the bottom four rows.
    for (int r = 28; r < kEmblemHeight; ++r) {
        for (const EmblemArt* art : {&calm, &startled}) {
            const std::string_view row = (*art)[static_cast<std::size_t>(r)];
            const std::size_t first = row.find_first_not_of('.');
            // Columns from 29 on are left to the tassel, so a row with nothing before them has no
            // stem or dot to check. Past this line the find_last_not_of below is sure to find a
            // cell.
            if (first == std::string_view::npos || first >= 29) continue;
            EXPECT_GE(first, 14u) << "row " << r << ": " << row;
            EXPECT_LE(row.substr(0, 29).find_last_not_of('.'), 18u) << "row " << r << ": " << row;
        }
    }
    for (int r = 28; r < kEmblemHeight; ++r) {
        const std::string_view calmRow = calm[static_cast<std::size_t>(r)];
        const std::string_view startledRow = startled[static_cast<std::size_t>(r)];
        // The cut at column 29 lets the tassel differ between the frames.
        EXPECT_EQ(calmRow.substr(0, 29), startledRow.substr(0, 29)) << "row " << r;
    }
    // The gap between stem and dot. From here on only the calm art is read, since the loop above
    // has matched the other frame's first 29 columns to it.
    EXPECT_TRUE(rowIsEmpty(calm, 38));
    for (int r = 39; r <= 42; ++r) {
        const std::string_view row = calm[static_cast<std::size_t>(r)];
        const auto first = row.find('R'), last = row.rfind('R');
        ASSERT_NE(first, std::string_view::npos) << "dot row " << r;
        // The sum is twice the centre, so 14 + 18 and 15 + 17 both pass as 32, whatever the width
        // of the dot's row.
        EXPECT_EQ(first + last, 32u) << "dot row " << r << " centred on column 16";
    }
    EXPECT_EQ(calm[37].find('R'), 15u) << "the stem reaches emblemY + 27";
}

// Renders both emblem frames at 1x and 4x on white and light grey into the
// temporary folder, for looking at the art:
//   lernquirl_tests --gtest_also_run_disabled_tests --gtest_filter='*RenderEmblem*'
TEST(Widgets, DISABLED_RenderEmblemForInspection)
{
    Canvas canvas;
    canvas.setFill(FillStyle::Solid);
    canvas.setForeground(Palette::DarkGrey);
    canvas.filledRectangle(0, 0, 160, 50);
    // Each box is 33 wide and starts 36 after the one before, which leaves 3 grey columns between
    // them. The last ends at x = 142 and y = 44, so the 146 x 48 cut below keeps a 3-pixel margin
    // there.
    drawEmblemCalm(canvas, {2, 12, Palette::White});
    drawEmblemStartled(canvas, {38, 12, Palette::White});
    drawEmblemCalm(canvas, {74, 12, Palette::LightGrey});
    drawEmblemStartled(canvas, {110, 12, Palette::LightGrey});
    // This QImage only wraps the canvas's memory, one 32-bit word per pixel; copy() cuts out the
    // used corner and gives frame its own pixels.
    const QImage frame = QImage(reinterpret_cast<const uchar*>(canvas.bits()), Canvas::kWidth, Canvas::kHeight,
                                Canvas::kWidth * 4, QImage::Format_RGB32)
                             .copy(0, 0, 146, 48);
    const auto dir = std::filesystem::temp_directory_path();
    EXPECT_TRUE(frame.save(QString::fromStdString((dir / "emblem-1x.png").string())));
    // By default scaled() repeats pixels without smoothing, so each art pixel becomes a sharp 4 x
    // 4 block.
    EXPECT_TRUE(frame.scaled(frame.width() * 4, frame.height() * 4)
                    .save(QString::fromStdString((dir / "emblem-4x.png").string())));
}
