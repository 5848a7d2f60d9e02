#pragma once
// The keyboard focus drawn over a screen: a dotted frame just inside the
// focused button or around the focused row. The screen never draws it; the
// mark keeps what lay under each dot and puts that back when it moves on,
// except where the screen has drawn over the dot meanwhile.

#include "ui/Canvas.h"

#include <vector>

struct ScreenElement;

class FocusMark {
public:
    // Shows the mark on the element; nothing changes when it is on show
    // there already. Drawn again when the screen drew over it.
    void show(Canvas& canvas, const ScreenElement& element);
    // Puts back what lay under the mark, where the screen has not drawn over it.
    void hide(Canvas& canvas);
    // A new screen is drawn: the mark is gone with the screen it lay on.
    void forget();
    bool shown() const { return !dots_.empty(); }

private:
    struct Dot {
        int x = 0;
        int y = 0;
        Colour under = 0;
    };
    bool intact(const Canvas& canvas) const;

    std::vector<Dot> dots_;
    int x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The colour of the mark's dots.
inline constexpr Colour kFocusMarkColour = Palette::Black;
