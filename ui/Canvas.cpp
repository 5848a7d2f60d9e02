#include "ui/Canvas.h"

#include <QFont>

// Placeholder until the raster routines land.
Canvas::Canvas() : pixels_(static_cast<std::size_t>(kWidth) * kHeight, 0xFFFFFFFFu) {}
Canvas::~Canvas() = default;
void Canvas::selectFont(const FontRequest& font) { font_ = font; }
void Canvas::rectangleOutline(int, int, int, int) {}
void Canvas::filledRectangle(int, int, int, int) {}
void Canvas::line(int, int, int, int) {}
void Canvas::plot(int, int) {}
void Canvas::drawTo(int, int) {}
void Canvas::floodFill(int, int) {}
void Canvas::drawText(int, int, const std::string&) {}
int Canvas::textWidth(const std::string& text) { return static_cast<int>(text.size()) * 6; }
int Canvas::lineHeight() { return 13; }
void Canvas::setClip(int, int, int, int) {}
void Canvas::clearClip() {}
ImageHandle Canvas::grabImage(int, int, int, int) const { return std::make_unique<CanvasImage>(); }
void Canvas::putImage(int, int, const ImageHandle&) {}
std::size_t Canvas::imageBytes(int x1, int y1, int x2, int y2)
{
    const auto w = static_cast<std::size_t>(x2 > x1 ? x2 - x1 + 1 : x1 - x2 + 1);
    const auto h = static_cast<std::size_t>(y2 > y1 ? y2 - y1 + 1 : y1 - y2 + 1);
    return w * h * 4;
}
Colour Canvas::pixel(int x, int y) const
{
    return pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] & 0xFFFFFFu;
}
