#include "ui/FocusMark.h"

#include "ui/ScreenElements.h"

namespace {

// Inside a button the frame stands clear of its bevel (three pixels wide)
// and of its label; a row is framed along its own band.
int insetOf(const ScreenElement& element)
{
    switch (element.role) {
        case ElementRole::Button:
            return 4;
        case ElementRole::List:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

bool FocusMark::intact(const Canvas& canvas) const
{
    for (const Dot& dot : dots_)
        if (canvas.pixel(dot.x, dot.y) != kFocusMarkColour) return false;
    return true;
}

void FocusMark::show(Canvas& canvas, const ScreenElement& element)
{
    const int inset = insetOf(element);
    const int x1 = element.x1 + inset, x2 = element.x2 - inset;
    const int y1 = element.y1 + inset, y2 = element.y2 - inset;
    const bool samePlace = x1 == x1_ && x2 == x2_ && y1 == y1_ && y2 == y2_;
    if (shown() && samePlace && intact(canvas)) return;
    hide(canvas);
    if (x2 <= x1 || y2 <= y1) return;
    x1_ = x1, x2_ = x2, y1_ = y1, y2_ = y2;
    // Every other pixel, so that the frame reads as a mark over whatever it
    // crosses, as desktops draw the keyboard focus.
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 != 0) return;
        dots_.push_back({x, y, canvas.pixel(x, y)});
    };
    for (int x = x1; x <= x2; ++x) {
        dot(x, y1);
        dot(x, y2);
    }
    for (int y = y1 + 1; y < y2; ++y) {
        dot(x1, y);
        dot(x2, y);
    }
    for (const Dot& d : dots_) canvas.overlayPixel(d.x, d.y, kFocusMarkColour);
}

void FocusMark::hide(Canvas& canvas)
{
    // A dot the screen has drawn over holds the screen's pixel now.
    for (const Dot& d : dots_)
        if (canvas.pixel(d.x, d.y) == kFocusMarkColour) canvas.overlayPixel(d.x, d.y, d.under);
    forget();
}

void FocusMark::forget()
{
    dots_.clear();
    x1_ = x2_ = y1_ = y2_ = 0;
}
