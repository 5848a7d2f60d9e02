// The canvas's pixel rules, each as a drawing and the pixels it must leave.

#include "ui/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A colour no drawing here uses, so untouched pixels show.
constexpr Colour kGround = colourFromRgb(10, 200, 170);

// Leaves a canvas ready for a drawing: ground colour everywhere, solid fill, black pen, white
// background. The rules that set no colours expect Black because of this. Pen width, font,
// background mode and clip stay as they were. Call it before setClip, because a clip limits
// filledRectangle as well.
void paintGround(Canvas& c)
{
    c.setFill(FillStyle::Solid);
    c.setForeground(kGround);
    // Both corners belong to the rectangle, hence the - 1 on each size.
    c.filledRectangle(0, 0, Canvas::kWidth - 1, Canvas::kHeight - 1);
    c.setForeground(Palette::Black);
    c.setBackground(Palette::White);
}

// One sampled point of the canvas and the colour it must have once the drawing is done.
struct Pixel {
    int x;
    int y;
    Colour colour;
};

// The name shows up in the trace of a failure. The drawing gets a canvas fresh from paintGround,
// and just the listed pixels are compared, so a rule needs points on both sides of the border it
// is about.
struct PixelRule {
    const char* name;
    std::function<void(Canvas&)> draw;
    std::vector<Pixel> expected;
};

}  // namespace

// Each rule draws on a canvas of its own, so a pen width, fill or clip set by one cannot reach the
// next.
TEST(Canvas, PixelRules)
{
    using namespace Palette;
    const PixelRule rules[] = {
        {"a line leaves out its end point",
         [](Canvas& c) { c.line(0, 0, 10, 0); },
         {{0, 0, Black}, {9, 0, Black}, {10, 0, kGround}}},
        {"a line drawn backwards leaves out its own end",
         [](Canvas& c) { c.line(10, 5, 0, 5); },
         {{10, 5, Black}, {1, 5, Black}, {0, 5, kGround}}},
        {"a diagonal line leaves out its end point",
         [](Canvas& c) { c.line(0, 0, 5, 5); },
         {{0, 0, Black}, {4, 4, Black}, {5, 5, kGround}}},
        {"drawTo continues from the pen position and leaves out the end",
         [](Canvas& c) {
             // plot also moves the pen to its point. The corner (25, 20) is left out by the first
             // drawTo and is black because the second one starts there, while (25, 25) stays
             // ground as nothing continues from it.
             c.plot(20, 20);
             c.drawTo(25, 20);
             c.drawTo(25, 25);
         },
         {{20, 20, Black}, {24, 20, Black}, {25, 20, Black}, {25, 24, Black}, {25, 25, kGround}}},
        {"a filled rectangle with equal y corners is one row, both ends included",
         [](Canvas& c) { c.filledRectangle(0, 0, 10, 0); },
         {{0, 0, Black}, {10, 0, Black}, {11, 0, kGround}, {5, 1, kGround}}},
        {"a filled rectangle with all corners equal is one pixel",
         [](Canvas& c) { c.filledRectangle(7, 7, 7, 7); },
         {{7, 7, Black}, {8, 7, kGround}, {7, 8, kGround}, {6, 7, kGround}}},
        {"rectangle corners may come in any order",
         [](Canvas& c) { c.rectangleOutline(20, 15, 10, 5); },
         {{10, 5, Black}, {20, 15, Black}, {15, 10, kGround}, {21, 15, kGround}}},
        {"the checker is anchored to the client area: background where x + y is even",
         [](Canvas& c) {
             // Worked through: 4 + 6 = 10 is even, so Blue; 5 + 6 = 11 is odd, so Red. The corner
             // (3, 5) has the even sum 8 and is still Red, because the border is drawn with the
             // pen and not with the pattern.
             c.setFill(FillStyle::CheckerFill);
             c.setForeground(Red);
             c.setBackground(Blue);
             c.filledRectangle(3, 5, 20, 20);
         },
         {{4, 6, Blue}, {5, 6, Red}, {5, 7, Blue}, {12, 13, Red}, {3, 5, Red}, {3, 10, Red}}},
        {"white fill ignores both colours; the border keeps the pen",
         [](Canvas& c) {
             c.setFill(FillStyle::WhiteFill);
             c.setForeground(Red);
             c.setBackground(Blue);
             c.filledRectangle(0, 0, 10, 10);
         },
         {{5, 5, White}, {1, 1, White}, {0, 0, Red}, {10, 5, Red}}},
        {"a clip limits every drawing to x..x+w-1, y..y+h-1",
         [](Canvas& c) {
             // Start 10 and size 5 give columns and rows 10 to 14, so 14 is painted and 15 is not.
             // The line at y = 12 starts at x = 0 and would colour (9, 12) if lines ignored the
             // clip.
             c.setClip(10, 10, 5, 5);
             c.filledRectangle(0, 0, 30, 30);
             c.line(0, 12, 30, 12);
             c.clearClip();
         },
         {{10, 10, Black},
          {14, 14, Black},
          {15, 14, kGround},
          {14, 15, kGround},
          {9, 12, kGround},
          {12, 9, kGround}}},
        {"clearClip gives back the whole client area",
         [](Canvas& c) {
             // Both plotted points lie outside this clip, so they can appear only if clearClip
             // really lifts it.
             c.setClip(10, 10, 5, 5);
             c.clearClip();
             c.plot(637, 419);
             c.plot(0, 0);
         },
         {{637, 419, Black}, {0, 0, Black}}},
        {"pen width 3 covers the line and one pixel on each side",
         [](Canvas& c) {
             // The line at y = 10 covers rows 9 to 11. The pen also reaches one pixel before the
             // start, which makes (9, 10) black.
             c.setPenWidth(3);
             c.line(10, 10, 20, 10);
         },
         {{10, 9, Black}, {10, 11, Black}, {9, 10, Black}, {10, 8, kGround}, {10, 12, kGround}}},
        {"pen width 2 puts its extra pixel right and down",
         [](Canvas& c) {
             c.setPenWidth(2);
             c.line(10, 10, 20, 10);
         },
         {{10, 10, Black}, {10, 11, Black}, {10, 9, kGround}, {9, 10, kGround}}},
        {"pen width 0 counts as 1",
         [](Canvas& c) {
             c.setPenWidth(0);
             c.line(10, 10, 20, 10);
         },
         {{10, 10, Black}, {10, 11, kGround}, {10, 9, kGround}}},
        {"pen width above 4 counts as 4",
         [](Canvas& c) {
             // Four rows, 9 to 12: one above the line and two below it. Rows 8 and 13 must stay
             // ground, which shows that the 9 was not taken as it is.
             c.setPenWidth(9);
             c.line(10, 10, 20, 10);
         },
         {{10, 9, Black}, {10, 12, Black}, {10, 8, kGround}, {10, 13, kGround}}},
        {"a thick outline is centred on the rectangle's edge",
         [](Canvas& c) {
             // The left edge is at x = 28, so a width of 3 covers columns 27 to 29, one outside
             // the rectangle and one inside.
             c.setPenWidth(3);
             c.rectangleOutline(28, 18, 60, 50);
         },
         {{27, 30, Black}, {29, 30, Black}, {26, 30, kGround}, {30, 30, kGround}}},
        {"flood fill stops at the foreground colour and passes other colours",
         [](Canvas& c) {
             c.setForeground(Blue);
             c.rectangleOutline(10, 10, 30, 30);
             c.line(20, 10, 20, 31);  // a wall splits the box in two
             // A dot in another colour inside the area; it is no border, so the fill must paint
             // over it.
             c.setForeground(Red);
             c.plot(15, 15);
             // The foreground is both the colour that stops the fill and the one it paints with,
             // so it has to be Blue again before the call. With Red, the blue outline and wall
             // would not hold the fill.
             c.setForeground(Blue);
             c.floodFill(12, 20);
         },
         {{12, 20, Blue}, {15, 15, Blue}, {19, 29, Blue}, {21, 20, kGround}, {9, 20, kGround}, {31, 20, kGround}}},
        {"flood fill from a foreground pixel does nothing",
         [](Canvas& c) {
             // The start (10, 20) lies on the left edge of the outline and so already has the
             // foreground colour.
             c.setForeground(Blue);
             c.rectangleOutline(10, 10, 30, 30);
             c.floodFill(10, 20);
         },
         {{12, 20, kGround}, {10, 20, Blue}}},
        {"a checker flood fill whose pattern holds the border colour covers the whole area",
         [](Canvas& c) {
             c.setForeground(Blue);
             c.setBackground(White);
             c.rectangleOutline(10, 10, 30, 30);
             // The pattern itself writes Blue where x + y is odd, the same colour as the outline.
             // A fill that took its own fresh pixels for border would stop early, so the samples
             // reach into the far corners, such as (11, 11) and (29, 29).
             c.setFill(FillStyle::CheckerFill);
             c.floodFill(20, 20);
         },
         {{20, 20, White}, {21, 20, Blue}, {29, 29, White}, {11, 28, Blue}, {11, 11, White}, {31, 20, kGround}}},
        {"flood fill stays inside the clip",
         [](Canvas& c) {
             c.setForeground(Blue);
             c.rectangleOutline(10, 10, 30, 30);
             // The clip spans columns 0 to 19, so the fill ends at x = 19 although the outline
             // goes on to x = 30.
             c.setClip(0, 0, 20, 420);
             c.floodFill(12, 20);
             c.clearClip();
         },
         {{19, 20, Blue}, {20, 20, kGround}, {29, 20, kGround}}},
    };
    for (const auto& rule : rules) {
        SCOPED_TRACE(rule.name);
        Canvas c;
        paintGround(c);
        rule.draw(c);
        for (const Pixel& p : rule.expected)
            EXPECT_EQ(c.pixel(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
    }
}

// Two reference canvases, one with "abc" alone and one with "x" alone, tell what each part of the
// overwritten text must look like. The font and colours have to be the same on all three, or the
// pixels could not be compared.
TEST(Canvas, OpaqueTextOverwritesOnlyItsOwnCells)
{
    // "abc", then "x" over it: the first cell changes, the rest of "abc" stays.
    Canvas abc, abcThenX, xOnly;
    for (Canvas* c : {&abc, &abcThenX, &xOnly}) {
        paintGround(*c);
        c->selectFont(makeFont(13));
        c->setForeground(Palette::DarkRed);
        c->setBackground(Palette::White);
    }
    abc.drawText(50, 50, "abc");
    abcThenX.drawText(50, 50, "abc");
    abcThenX.drawText(50, 50, "x");
    xOnly.drawText(50, 50, "x");
    const int xWidth = xOnly.textWidth("x");
    const int abcWidth = abc.textWidth("abc");
    const int height = abc.lineHeight();
    // Without a wider "abc" there would be no tail, and the check that b and c survive would pass
    // without comparing a pixel.
    ASSERT_GT(abcWidth, xWidth);

    int tailDifferences = 0, headDifferences = 0, cellPixels = 0;
    for (int y = 50; y < 50 + height; ++y) {
        for (int x = 50; x < 50 + abcWidth; ++x) {
            // Columns up to the width of "x" are held against the canvas with "x" alone, the rest
            // against "abc" alone.
            if (x < 50 + xWidth)
                headDifferences += abcThenX.pixel(x, y) != xOnly.pixel(x, y);
            else
                tailDifferences += abcThenX.pixel(x, y) != abc.pixel(x, y);
            cellPixels += xOnly.pixel(x, y) == Palette::White;
        }
    }
    EXPECT_EQ(headDifferences, 0) << "the x cell shows x alone, opaque";
    EXPECT_EQ(tailDifferences, 0) << "b and c stay visible";
    EXPECT_GT(cellPixels, 0) << "the cell behind x is filled with the background";
    // The first column to the right of the cell; the next check takes the first row below it.
    EXPECT_EQ(xOnly.pixel(50 + xWidth, 50), kGround) << "nothing beyond the cell";
    EXPECT_EQ(xOnly.pixel(50, 50 + height), kGround);
}

// Each pixel of the cell must be either the text colour or the untouched ground. A white cell
// background or a blended glyph edge would count as other.
TEST(Canvas, TransparentTextDrawsGlyphsOnly)
{
    Canvas c;
    paintGround(c);
    c.setBackgroundMode(BackgroundMode::Transparent);
    c.setForeground(Palette::DarkRed);
    c.drawText(50, 50, "x");
    int glyph = 0, other = 0;
    for (int y = 50; y < 50 + c.lineHeight(); ++y)
        for (int x = 50; x < 50 + c.textWidth("x"); ++x) {
            const Colour p = c.pixel(x, y);
            glyph += p == Palette::DarkRed;
            other += p != Palette::DarkRed && p != kGround;
        }
    EXPECT_GT(glyph, 0);
    EXPECT_EQ(other, 0) << "no cell background, no antialiasing";
}

// Spaces have no ink, so what shows is the white cell background. The clip starts at x = 30 and is
// 50 wide, which makes 79 its last column and 80 the first one outside.
TEST(Canvas, TextStaysInsideTheClip)
{
    Canvas c;
    paintGround(c);
    c.setClip(30, 20, 50, 205);
    c.drawText(40, 25, std::string(155, ' '));
    c.clearClip();
    EXPECT_EQ(c.pixel(79, 26), Palette::White);
    EXPECT_EQ(c.pixel(80, 26), kGround);
}

TEST(Canvas, GrabAndPutRoundTrip)
{
    Canvas c;
    paintGround(c);
    c.setForeground(Palette::Red);
    c.line(5, 5, 21, 16);
    c.plot(20, 15);
    // Both corners are included: columns 5 to 20 make a width of 16, rows 5 to 15 a height of 11.
    const ImageHandle image = c.grabImage(20, 15, 5, 5);  // corners in any order
    // Stops the test here on a null handle, which the next lines would dereference.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 11);

    Canvas other;
    paintGround(other);
    other.putImage(5, 5, image);
    // A second copy from the same handle, moved by 95 and 195 from the first; the loop below
    // compares both with the source.
    other.putImage(100, 200, image);
    for (int y = 5; y <= 15; ++y) {
        for (int x = 5; x <= 20; ++x) {
            EXPECT_EQ(other.pixel(x, y), c.pixel(x, y)) << x << ", " << y;
            EXPECT_EQ(other.pixel(x + 95, y + 195), c.pixel(x, y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(other.pixel(21, 16), kGround) << "nothing beyond the image";

    // Taken right before the null put, so that a change of the counter can come from that call
    // alone.
    const unsigned long long before = other.revision();
    ImageHandle none;
    other.putImage(0, 0, none);
    EXPECT_EQ(other.revision(), before) << "a null image does nothing";
    Canvas::releaseImage(none);
    EXPECT_FALSE(none);
}

TEST(Canvas, PutImageClipsAtTheCanvasEdge)
{
    Canvas c;
    paintGround(c);
    // Grabbed before the red is painted, so the image holds nothing but ground colour and stands
    // out where it is put.
    const ImageHandle image = c.grabImage(0, 0, 20, 20);
    c.setForeground(Palette::Red);
    c.filledRectangle(0, 0, 637, 419);
    // Canvas pixel (637, 419) takes image pixel (7, 9), so the part that fits must still be drawn.
    // Column 629 lies just left of the image and keeps its red.
    c.putImage(630, 410, image);  // reaches past both edges
    EXPECT_EQ(c.pixel(637, 419), kGround);
    EXPECT_EQ(c.pixel(629, 419), Palette::Red);
}

namespace {

// The pixels a text leaves in black on white, as a string of 0 and 1 per
// pixel of a box large enough for any one character.
std::string glyphPixels(const std::string& text)
{
    // A new canvas for each call, with the text at the same place, so two results are equal
    // exactly when the same pixels are black.
    Canvas c;
    c.selectFont(makeFont(13));
    c.setForeground(Palette::Black);
    c.setBackground(Palette::White);
    c.filledRectangle(0, 0, 60, 30);
    c.drawText(10, 5, text);
    std::string ink;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) ink += c.pixel(x, y) == Palette::Black ? '1' : '0';
    return ink;
}

}  // namespace

// Compares the picture of each character with that of a missing glyph; equal strings would mean
// that the font had nothing to show for it.
TEST(Canvas, EveryScriptIsDrawnWithAGlyphNotABox)
{
    // A private-use character has no glyph in any installed font, so it
    // shows what a missing glyph looks like.
    const std::string missing = glyphPixels("\uE000");
    struct Row {
        const char* name;
        const char* character;
    };
    const Row rows[] = {
        {"German", "ß"}, {"Polish", "ł"},  {"Czech", "ř"},     {"Turkish", "ğ"},
        {"Greek", "Ω"},  {"Russian", "ж"}, {"Japanese", "日"}, {"Japanese kana", "の"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string drawn = glyphPixels(row.character);
        EXPECT_NE(drawn.find('1'), std::string::npos) << "something is drawn";
        EXPECT_NE(drawn, missing);
        Canvas c;
        c.selectFont(makeFont(13));
        EXPECT_GT(c.textWidth(row.character), 0);
    }
}

TEST(Canvas, ALongTextShowsWhatItsWholeLineShows)
{
    // A long text is shaped only as far as it can show. Drawn into a clip,
    // it must leave the pixels that a shorter text of the same beginning
    // leaves, itself far wider than the clip, with kerning at every place
    // ("AV", "To") and a space after the cut; a text whose right-to-left
    // part runs past the clip shows that part's end first, so it is never cut.
    std::string latin;
    while (latin.size() < 20000) latin += "AVATAR To Wörter – „Сказка“ Ἀθῆναι € ";
    std::string hebrew;
    // The three words take turns by i % 3. size() counts bytes, so the text has fewer than 20000
    // characters.
    for (int i = 0; hebrew.size() < 20000; ++i) hebrew += i % 3 == 0 ? "שָׁלוֹם " : i % 3 == 1 ? "עולם " : "ספר ";
    // text is the long string under test, sameShown the shorter one that must look the same inside
    // the clip.
    struct Row {
        const char* name;
        std::string text;
        std::string sameShown;
    };
    // Left-to-right text shows its beginning, so the first bytes are kept; right-to-left text
    // shows its end next to "ab ", so the last ones are. substr counts bytes, so with another
    // pattern or length the cut must still fall between two characters.
    const Row rows[] = {
        {"latin, greek, cyrillic", latin, latin.substr(0, 400)},
        {"right to left", "ab " + hebrew, "ab " + hebrew.substr(hebrew.size() - 600)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Canvas whole, cut;
        for (Canvas* c : {&whole, &cut}) {
            paintGround(*c);
            c->selectFont(makeFont(13));
            c->setBackgroundMode(BackgroundMode::Opaque);
            // Set after paintGround, which would otherwise paint the ground inside the clip alone.
            // The loops below cover exactly this area, columns 20 to 619 and rows 40 to 69.
            c->setClip(20, 40, 600, 30);
        }
        // Mind the names: cut receives the full long text, whole the shortened one.
        cut.drawText(25, 45, row.text);
        whole.drawText(25, 45, row.sameShown);
        int differences = 0, drawn = 0;
        for (int y = 40; y < 70; ++y)
            for (int x = 20; x < 620; ++x) {
                differences += cut.pixel(x, y) != whole.pixel(x, y);
                drawn += cut.pixel(x, y) == Palette::Black;
            }
        EXPECT_EQ(differences, 0);
        // Two blank areas would also show no differences, so a fair amount of ink is required.
        EXPECT_GT(drawn, 500);
        // For a text wider than the limit the measured width must still exceed the limit; for one
        // that fits, as in the next check, it must equal the full width.
        EXPECT_GT(cut.textWidthUpTo(row.text, 600), 600);
        EXPECT_EQ(cut.textWidthUpTo("AVATAR", 600), cut.textWidth("AVATAR"));
    }
}
