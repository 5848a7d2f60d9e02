#pragma once
// The ten named colours every screen draws with. We run on true-colour
// displays, so the colour the display shows is exactly the requested triple.

#include <cstdint>

using Colour = std::uint32_t;  // 0xRRGGBB

constexpr Colour colourFromRgb(int red, int green, int blue)
{
    return (static_cast<Colour>(red & 0xFF) << 16) | (static_cast<Colour>(green & 0xFF) << 8) |
           static_cast<Colour>(blue & 0xFF);
}

namespace Palette {
inline constexpr Colour Black = colourFromRgb(0, 0, 0);
inline constexpr Colour DarkRed = colourFromRgb(130, 0, 0);
inline constexpr Colour Green = colourFromRgb(3, 128, 0);
inline constexpr Colour LightGrey = colourFromRgb(192, 192, 192);
inline constexpr Colour DarkGrey = colourFromRgb(130, 130, 130);
inline constexpr Colour Red = colourFromRgb(245, 0, 0);
inline constexpr Colour BrightGreen = colourFromRgb(0, 255, 0);
inline constexpr Colour Yellow = colourFromRgb(255, 240, 0);
inline constexpr Colour Blue = colourFromRgb(0, 0, 240);
inline constexpr Colour White = colourFromRgb(255, 255, 255);
}  // namespace Palette
