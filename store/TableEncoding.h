#pragma once
// The encodings a table file may come in, and decoding one to UTF-8.

#include <optional>
#include <string>
#include <string_view>

enum class TextEncoding { Utf8, Utf8WithBom, Utf16Le, Utf16Be, Cp1252 };

struct DecodedText {
    std::string utf8;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Decodes a table file to UTF-8, or none when it holds control bytes that no
// text file holds (binary data).
std::optional<DecodedText> decodeTableText(std::string_view bytes);
