#pragma once
// UTF-8, the encoding of every text inside the program: walking a text
// character by character, checking what comes from outside, and cutting texts
// only between characters.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The second, third or fourth byte of a character.
inline bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

void appendUtf8(std::string& out, char32_t codePoint);

// The character starting at pos, with pos moved behind it; none when the bytes
// there are no well-formed UTF-8 (overlong forms, surrogates and code points
// above U+10FFFF included), and then pos moves one byte on.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos);
bool isValidUtf8(std::string_view text);
// Bytes that are no UTF-8 become U+FFFD: for names from the file system,
// which may hold any bytes but are shown as text.
std::string validUtf8(std::string_view bytes);

// Characters, not bytes.
std::size_t utf8Length(std::string_view text);
// The first maxChars characters of the text.
std::string_view utf8Prefix(std::string_view text, std::size_t maxChars);
// The longest prefix of at most maxBytes bytes that ends between characters.
std::string_view utf8BytePrefix(std::string_view text, std::size_t maxBytes);
// The text without its last character.
std::string_view withoutLastCharacter(std::string_view text);

// The character as small letter, for comparing without regard to case: the
// capitals of Latin-1 and of Latin Extended-A, Greek and Cyrillic, the
// letters of the word lists people learn; any other character stays as it is.
char32_t foldedCase(char32_t c);
