#include "ui/Canvas.h"

#include "base/Utf8.h"
#include "ui/QtText.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Texts run to 65,000 bytes, drawn on one line whose most lies far past any
// clip, and shaping them whole costs milliseconds each time. A long text is
// shaped only as far as it can show: to a cut whose glyphs already end this
// far past the clip's right edge, so that no glyph at the cut, with its
// kerning, reaches into the clip.
constexpr std::size_t kLongText = 1024;
constexpr int kCutMargin = 64;

// Whether the text's first characters are also its leftmost on the line:
// true for texts that hold only left-to-right scripts (Latin, Greek,
// Cyrillic, Armenian) and the general punctuation (dashes, quotes, the euro
// sign) but for its direction marks. Any other text is shaped whole.
bool firstCharactersLeftmost(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // ASCII, continuation bytes, and the lead bytes below U+0590 (Hebrew).
        if (byte < 0xD6) continue;
        if (byte != 0xE2 || i + 2 >= text.size()) return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        const auto third = static_cast<unsigned char>(text[i + 2]);
        if (second > 0x82) return false;
        const bool directionMark =
            (second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE))) ||
            (second == 0x81 && third >= 0xA6 && third <= 0xA9);
        if (directionMark) return false;
    }
    return true;
}

// The fonts are part of the fixed layouts, so they come from known files
// rather than whatever the system would substitute.
constexpr const char* kSansRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Each face is registered when a font of it is first asked for: the start
// screen draws in bold only, and the start waits for no file it does not need.
void registerFace(bool bold)
{
    if (bold) {
        static const bool registered = QFontDatabase::addApplicationFont(kSansBold) >= 0;
        (void)registered;
    } else {
        static const bool registered = QFontDatabase::addApplicationFont(kSansRegular) >= 0;
        (void)registered;
    }
}

// The concrete font for a screen font request. "system" is the bold
// proportional screen font, "small fonts" the small hint font; the pixel sizes
// were measured so that labels and the values drawn into their gaps fit.
QFont concreteFontFor(const FontRequest& request)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    if (request.face == "system") {
        font.setBold(true);
        font.setPixelSize(request.height >= 17 ? 20 : (request.height >= 10 ? 11 : std::max(request.height, 6)));
    } else if (request.face == "small fonts" || request.face.empty()) {
        font.setBold(false);
        font.setPixelSize(request.height >= 11 ? 10 : std::max(request.height - 1, 6));
    } else {
        font.setFamily(toQString(request.face));
        font.setPixelSize(std::max(request.height, 1));
        font.setWeight(request.weight >= 600 ? QFont::Bold : QFont::Normal);
    }
    registerFace(font.bold());
    font.setItalic(request.italic);
    font.setUnderline(request.underline);
    font.setStrikeOut(request.strikeOut);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return font;
}

std::string fontKey(const FontRequest& r)
{
    return r.face + "|" + std::to_string(r.height) + "|" + std::to_string(r.width) + "|" +
           std::to_string(r.weight) + (r.italic ? "i" : "") + (r.underline ? "u" : "") + (r.strikeOut ? "s" : "");
}

}  // namespace

Canvas::Canvas() : pixels_(static_cast<std::size_t>(kWidth) * kHeight, kOpaque | Palette::White)
{
    font_ = makeFont(13);
}

Canvas::~Canvas() = default;

void Canvas::selectFont(const FontRequest& font)
{
    font_ = font;
}

const QFont& Canvas::concreteFont()
{
    const std::string key = fontKey(font_);
    auto it = fontCache_.find(key);
    if (it == fontCache_.end())
        it = fontCache_.emplace(key, std::make_unique<QFont>(concreteFontFor(font_))).first;
    return *it->second;
}

bool Canvas::insideClip(int x, int y) const
{
    return x >= clipX1_ && x <= clipX2_ && y >= clipY1_ && y <= clipY2_;
}

void Canvas::setPixel(int x, int y, Colour colour)
{
    if (!insideClip(x, y)) return;
    pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] = kOpaque | colour;
}

void Canvas::overlayPixel(int x, int y, Colour colour)
{
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] = kOpaque | colour;
    ++revision_;
}

Colour Canvas::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
    return pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] & 0xFFFFFFu;
}

// The 8 x 8 patterns are anchored to the client area. The checker rows
// alternate 0xAA and 0x55; 0-bits take the foreground, 1-bits the background.
Colour Canvas::patternColour(int x, int y) const
{
    switch (fill_) {
        case FillStyle::Solid:
            return foreground_;
        case FillStyle::WhiteFill:
            return Palette::White;
        case FillStyle::CheckerFill: {
            const unsigned row = (y & 1) ? 0x55u : 0xAAu;
            const bool bit = (row >> (7 - (x & 7))) & 1u;
            return bit ? background_ : foreground_;
        }
    }
    return foreground_;
}

// A wide pen covers a square centred on the point (the extra pixel of an
// even width goes right and down).
void Canvas::penDot(int x, int y)
{
    const int low = -(penWidth_ - 1) / 2;
    const int high = penWidth_ / 2;
    for (int dy = low; dy <= high; ++dy)
        for (int dx = low; dx <= high; ++dx) setPixel(x + dx, y + dy, foreground_);
}

void Canvas::rawLine(int x1, int y1, int x2, int y2, bool includeEnd)
{
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    for (;;) {
        if (x == x2 && y == y2) {
            if (includeEnd) penDot(x, y);
            break;
        }
        penDot(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    ++revision_;
}

void Canvas::line(int x1, int y1, int x2, int y2)
{
    rawLine(x1, y1, x2, y2, false);
    penX_ = x2;
    penY_ = y2;
}

void Canvas::plot(int x, int y)
{
    setPixel(x, y, foreground_);
    penX_ = x;
    penY_ = y;
    ++revision_;
}

void Canvas::drawTo(int x, int y)
{
    line(penX_, penY_, x, y);
}

void Canvas::rectangleOutline(int x1, int y1, int x2, int y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    rawLine(x1, y1, x2, y1, true);
    rawLine(x2, y1, x2, y2, true);
    rawLine(x2, y2, x1, y2, true);
    rawLine(x1, y2, x1, y1, true);
}

void Canvas::filledRectangle(int x1, int y1, int x2, int y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Full screens are mostly one big fill: limit the interior to the clip
    // once and take each row's colours from the 8-pixel pattern row.
    const int left = std::max(x1 + 1, clipX1_);
    const int right = std::min(x2 - 1, clipX2_);
    const int top = std::max(y1 + 1, clipY1_);
    const int bottom = std::min(y2 - 1, clipY2_);
    for (int y = top; y <= bottom; ++y) {
        std::array<std::uint32_t, 8> rowColours{};
        for (int k = 0; k < 8; ++k) rowColours[static_cast<std::size_t>(k)] = kOpaque | patternColour(k, y);
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * kWidth;
        for (int x = left; x <= right; ++x) row[x] = rowColours[static_cast<std::size_t>(x & 7)];
    }
    rectangleOutline(x1, y1, x2, y2);
}

void Canvas::floodFill(int x, int y)
{
    if (!insideClip(x, y) || pixel(x, y) == foreground_) return;
    // Find the whole area first, then paint it, so that a pattern containing
    // the border colour cannot leak or stop the search.
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(kWidth) * kHeight, 0);
    std::vector<std::pair<int, int>> stack{{x, y}};
    std::vector<std::pair<int, int>> area;
    auto index = [](int px, int py) {
        return static_cast<std::size_t>(py) * kWidth + static_cast<std::size_t>(px);
    };
    seen[index(x, y)] = 1;
    while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        area.emplace_back(px, py);
        const std::pair<int, int> next[] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (const auto& [nx, ny] : next) {
            if (!insideClip(nx, ny) || seen[index(nx, ny)]) continue;
            seen[index(nx, ny)] = 1;
            if (pixel(nx, ny) != foreground_) stack.emplace_back(nx, ny);
        }
    }
    for (const auto& [px, py] : area) setPixel(px, py, patternColour(px, py));
    ++revision_;
}

void Canvas::drawText(int x, int y, const std::string& text)
{
    if (text.empty()) return;
    if (textLog_) textLog_->push_back({x, y, text, foreground_, background_, font_});
    const QFont& font = concreteFont();
    const QFontMetrics metrics(font);
    const std::string_view shown = shownPart(text, clipX2_ + kCutMargin - x);
    // Screens follow their texts with long runs of blanks to wipe out longer
    // earlier texts. Blanks draw nothing but their cells, and without kerning
    // each is as wide as any other, so the run is one rectangle, not glyphs.
    const std::size_t glyphEnd = shown.find_last_not_of(' ') + 1;
    const QString glyphs = toQString(shown.substr(0, glyphEnd));
    const int glyphWidth = glyphs.isEmpty() ? 0 : metrics.horizontalAdvance(glyphs);
    const int blankWidth = static_cast<int>(shown.size() - glyphEnd) * metrics.horizontalAdvance(QChar(' '));

    QImage target(reinterpret_cast<uchar*>(pixels_.data()), kWidth, kHeight, kWidth * 4, QImage::Format_RGB32);
    QPainter painter(&target);
    painter.setClipRect(QRect(QPoint(clipX1_, clipY1_), QPoint(clipX2_, clipY2_)));
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    if (backgroundMode_ == BackgroundMode::Opaque)
        painter.fillRect(QRect(x, y, glyphWidth + blankWidth, metrics.height()),
                         QColor::fromRgb(kOpaque | background_));
    if (!glyphs.isEmpty()) {
        painter.setPen(QColor::fromRgb(kOpaque | foreground_));
        painter.drawText(QPoint(x, y + metrics.ascent()), glyphs);
    }
    ++revision_;
}

int Canvas::textWidth(const std::string& text)
{
    return QFontMetrics(concreteFont()).horizontalAdvance(toQString(text));
}

int Canvas::textWidthUpTo(const std::string& text, int limit)
{
    return QFontMetrics(concreteFont()).horizontalAdvance(toQString(shownPart(text, limit)));
}

std::string_view Canvas::shownPart(std::string_view text, int width)
{
    if (text.size() <= kLongText || !firstCharactersLeftmost(text)) return text;
    const QFontMetrics metrics(concreteFont());
    for (std::size_t bytes = kLongText; bytes < text.size(); bytes *= 2) {
        const std::string_view part = utf8BytePrefix(text, bytes);
        if (metrics.horizontalAdvance(toQString(part)) > width) return part;
    }
    return text;
}

int Canvas::lineHeight()
{
    return QFontMetrics(concreteFont()).height();
}

void Canvas::setClip(int x, int y, int width, int height)
{
    clipX1_ = std::max(x, 0);
    clipY1_ = std::max(y, 0);
    clipX2_ = std::min(x + width - 1, kWidth - 1);
    clipY2_ = std::min(y + height - 1, kHeight - 1);
}

void Canvas::clearClip()
{
    clipX1_ = 0;
    clipY1_ = 0;
    clipX2_ = kWidth - 1;
    clipY2_ = kHeight - 1;
}

// Images copy whole rows at a time: the start screen grabs its snapshot right
// before its first frame is shown, and a pixel-by-pixel copy with its bounds
// checks cost milliseconds there.
ImageHandle Canvas::grabImage(int x1, int y1, int x2, int y2) const
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    auto image = std::make_unique<CanvasImage>();
    image->width = x2 - x1 + 1;
    image->height = y2 - y1 + 1;
    const auto width = static_cast<std::size_t>(image->width);
    image->pixels.assign(width * static_cast<std::size_t>(image->height), 0);
    // Pixels outside the canvas read as 0, as pixel() gives them.
    const int from = std::max(x1, 0);
    const int to = std::min(x2, kWidth - 1);
    if (from > to) return image;
    for (int y = std::max(y1, 0); y <= std::min(y2, kHeight - 1); ++y) {
        const auto source = pixels_.begin() + static_cast<std::ptrdiff_t>(y * kWidth + from);
        const auto target =
            image->pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y - y1) * width +
                                                                static_cast<std::size_t>(from - x1));
        std::transform(source, source + (to - from + 1), target,
                       [](std::uint32_t word) { return word & 0xFFFFFFu; });
    }
    return image;
}

void Canvas::putImage(int x, int y, const ImageHandle& image)
{
    if (!image) return;
    const auto width = static_cast<std::size_t>(image->width);
    const int from = std::max(x, clipX1_);
    const int to = std::min(x + image->width - 1, clipX2_);
    for (int row = std::max(y, clipY1_); from <= to && row <= std::min(y + image->height - 1, clipY2_); ++row) {
        const auto source =
            image->pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row - y) * width +
                                                                static_cast<std::size_t>(from - x));
        const auto target = pixels_.begin() + static_cast<std::ptrdiff_t>(row * kWidth + from);
        std::transform(source, source + (to - from + 1), target, [](Colour colour) { return kOpaque | colour; });
    }
    ++revision_;
}

std::size_t Canvas::imageBytes(int x1, int y1, int x2, int y2)
{
    const auto w = static_cast<std::size_t>(std::abs(x2 - x1) + 1);
    const auto h = static_cast<std::size_t>(std::abs(y2 - y1) + 1);
    return w * h * 4;
}
