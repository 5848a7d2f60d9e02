#pragma once
// A logical font request: what the program asks for, before a concrete font
// is chosen. Screen fonts come from makeFont; the printer font from the font
// dialog.

#include <string>

struct FontRequest {
    std::string face;     // "system", "small fonts", or a real family name from the font dialog
    int height = 0;       // character cell height in pixels (or points, for a dialog choice)
    int width = 0;        // average character width; 0 lets the height decide
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontRequest&) const = default;
};

// Builds the request for a screen font of the given size class.
FontRequest makeFont(int size);
