#pragma once
// The two emblem frames as pixel art: one character per pixel, one string per
// row, 33 x 43 pixels from emblemY - 10 down to emblemY + 32.

#include "ui/Palette.h"

#include <array>
#include <optional>
#include <string_view>

inline constexpr int kEmblemWidth = 33;
inline constexpr int kEmblemHeight = 43;
// Rows of the box above emblemY.
inline constexpr int kEmblemArtAbove = 10;

using EmblemArt = std::array<std::string_view, kEmblemHeight>;

extern const EmblemArt kEmblemCalmArt;
extern const EmblemArt kEmblemStartledArt;

// The colour a character of the art stands for; none for '.', the emblem's
// background, which the frame has already painted.
//   K Black   r DarkRed   g Green   L LightGrey   D DarkGrey
//   R Red     G BrightGreen   Y Yellow   B Blue   W White
constexpr std::optional<Colour> emblemColour(char c)
{
    switch (c) {
        case 'K':
            return Palette::Black;
        case 'r':
            return Palette::DarkRed;
        case 'g':
            return Palette::Green;
        case 'L':
            return Palette::LightGrey;
        case 'D':
            return Palette::DarkGrey;
        case 'R':
            return Palette::Red;
        case 'G':
            return Palette::BrightGreen;
        case 'Y':
            return Palette::Yellow;
        case 'B':
            return Palette::Blue;
        case 'W':
            return Palette::White;
        default:
            return std::nullopt;
    }
}
