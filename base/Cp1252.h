#pragma once
// Code page 1252, the encoding of learning files without a byte-order mark.
// Texts inside the program are UTF-8; these conversions happen only where
// such a file is read or written.

#include <optional>
#include <string>
#include <string_view>

// Unicode code point of a code page 1252 byte. The five bytes the code page
// leaves undefined map to the C1 control of the same number, so every byte
// comes back unchanged.
char32_t cp1252ToUnicode(unsigned char byte);
// The code page 1252 byte of a code point, or none when the code page cannot hold it.
std::optional<unsigned char> unicodeToCp1252(char32_t codePoint);

// Every byte string is a code page 1252 text.
std::string utf8FromCp1252(std::string_view cp1252);
// None when the text holds a character the code page cannot hold (or is no UTF-8).
std::optional<std::string> cp1252FromUtf8(std::string_view utf8);
