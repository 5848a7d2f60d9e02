#pragma once
// Characters typed as Alt plus a number on the numeric keypad. A number without
// a leading zero is a character of the old DOS code page 437 (the numbers the
// record editor's help block lists); a leading zero takes the code page 1252
// number directly.

#include <optional>
#include <string_view>

// Unicode code point of a code page 437 byte, with the graphic symbols of the
// control range (1..31, 127) as DOS showed them.
char32_t cp437ToUnicode(unsigned char byte);

// The character that Alt and these keypad digits enter, or none for a control
// character. As on the old systems, numbers above 255 wrap around.
std::optional<char32_t> altCodeCharacter(std::string_view digits);
