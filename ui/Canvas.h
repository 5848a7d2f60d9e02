#pragma once
// The main window's client area as a software canvas: 638 x 420 pixels and the
// drawing state that every primitive uses. The same calls give the same pixels
// in tests and on the screen.

#include "ui/FontRequest.h"
#include "ui/Palette.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QFont;
class QImage;

enum class FillStyle { Solid, CheckerFill, WhiteFill };
enum class BackgroundMode { Opaque, Transparent };

// An off-screen copy of a rectangle of the canvas.
struct CanvasImage {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
};
using ImageHandle = std::unique_ptr<CanvasImage>;

// A text as it was drawn, for tests that check what a screen says where.
struct DrawnText {
    int x = 0;
    int y = 0;
    std::string text;
    Colour foreground = 0;
    Colour background = 0;
    FontRequest font;
};

class Canvas {
public:
    static constexpr int kWidth = 638;
    static constexpr int kHeight = 420;

    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Drawing state.
    void setForeground(Colour colour) { foreground_ = colour; }
    void setBackground(Colour colour) { background_ = colour; }
    void setBackgroundMode(BackgroundMode mode) { backgroundMode_ = mode; }
    void setPenWidth(int width) { penWidth_ = width <= 0 ? 1 : (width > 4 ? 4 : width); }
    void setFill(FillStyle fill) { fill_ = fill; }
    void selectFont(const FontRequest& font);
    Colour foreground() const { return foreground_; }
    Colour background() const { return background_; }
    int penWidth() const { return penWidth_; }
    FillStyle fill() const { return fill_; }
    const FontRequest& font() const { return font_; }

    // Primitives. Rectangles take inclusive corners in any order.
    void rectangleOutline(int x1, int y1, int x2, int y2);
    void filledRectangle(int x1, int y1, int x2, int y2);
    void line(int x1, int y1, int x2, int y2);  // leaves out (x2, y2)
    void plot(int x, int y);
    void drawTo(int x, int y);  // leaves out (x, y)
    void floodFill(int x, int y);
    void drawText(int x, int y, const std::string& text);
    int textWidth(const std::string& text);
    // The text's width where it is at most limit; past that, for a long
    // text, some width above limit, found without measuring the text whole.
    int textWidthUpTo(const std::string& text, int limit);
    int lineHeight();

    void setClip(int x, int y, int width, int height);
    void clearClip();

    // Images.
    ImageHandle grabImage(int x1, int y1, int x2, int y2) const;
    void putImage(int x, int y, const ImageHandle& image);
    static void releaseImage(ImageHandle& image) { image.reset(); }
    static std::size_t imageBytes(int x1, int y1, int x2, int y2);

    // Reading back, for the window and for tests.
    Colour pixel(int x, int y) const;
    // Sets one pixel whatever the clip: for a mark laid over the screen, such
    // as the keyboard focus, that the screen's own drawing knows nothing of.
    void overlayPixel(int x, int y, Colour colour);
    // The pixels as 0xFFRRGGBB words, row by row: the layout of QImage::Format_RGB32.
    const std::uint32_t* bits() const { return pixels_.data(); }
    // Counts changes so that the window repaints only when something was drawn.
    unsigned long long revision() const { return revision_; }
    // When set, every drawText is also appended to this log.
    void setTextLog(std::vector<DrawnText>* log) { textLog_ = log; }

private:
    bool insideClip(int x, int y) const;
    void setPixel(int x, int y, Colour colour);
    Colour patternColour(int x, int y) const;
    void penDot(int x, int y);
    void rawLine(int x1, int y1, int x2, int y2, bool includeEnd);
    const QFont& concreteFont();
    // The text, or for a long text a first part of it wider than width,
    // which draws the same pixels within that width.
    std::string_view shownPart(std::string_view text, int width);

    std::vector<std::uint32_t> pixels_;
    Colour foreground_ = Palette::Black;
    Colour background_ = Palette::White;
    BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
    int penWidth_ = 1;
    FillStyle fill_ = FillStyle::Solid;
    FontRequest font_;
    int clipX1_ = 0, clipY1_ = 0, clipX2_ = kWidth - 1, clipY2_ = kHeight - 1;
    int penX_ = 0, penY_ = 0;
    unsigned long long revision_ = 0;
    std::map<std::string, std::unique_ptr<QFont>> fontCache_;
    std::vector<DrawnText>* textLog_ = nullptr;
};
