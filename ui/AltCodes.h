#pragma once
// Characters typed as Alt plus a number on the numeric keypad. A number without
// a leading zero is a character of the old DOS code page 437 (the numbers the
// record editor's help block lists); a leading zero takes the code page 1252
// number directly. Both are entered as the code page 1252 byte.

#include <optional>
#include <string_view>

// Unicode code point of a code page 437 byte, with the graphic symbols of the
// control range (1..31, 127) as DOS showed them.
char32_t cp437ToUnicode(unsigned char byte);

// The code page 1252 byte that Alt and these keypad digits enter, or none when
// the code page cannot hold the character or it is a control character. As on
// the old systems, numbers above 255 wrap around.
std::optional<unsigned char> altCodeCharacter(std::string_view digits);
