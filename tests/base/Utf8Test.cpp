/*
 * Tests the UTF-8 helpers with text of one to four bytes per character. Validation and repair run
 * over the same table: whatever goes in, validUtf8 must return valid text, and valid text must
 * come back unchanged. Counting, cutting, appending and decoding are then checked by character and
 * not by byte.
 */
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8, ValidAndInvalidBytes)
{
    struct Row {
        const char* name;
        std::string bytes;
        bool valid;
    };
    const Row rows[] = {
        {"ASCII", "Haus", true},
        {"two, three and four bytes", "ß€😀", true},
        {"Cyrillic and Japanese", "Русский 日本語", true},
        {"a code page 1252 umlaut", "\xC4pfel", false},
        {"cut in the middle of a character", "\xE2\x82", false},
        {"a lone continuation byte", "a\x80", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"byte FF", "\xFF", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isValidUtf8(row.bytes), row.valid);
        const std::string shown = validUtf8(row.bytes);
        EXPECT_TRUE(isValidUtf8(shown));
        if (row.valid) {
            EXPECT_EQ(shown, row.bytes);
        }
    }
    // The stray byte alone is replaced by U+FFFD; the letters after it stay.
    EXPECT_EQ(validUtf8("\xC4pfel"), "\uFFFDpfel");
}

TEST(Utf8, CountsAndCutsByCharacters)
{
    // Six characters in twelve bytes (2+2+1+2+4+1), so a count or cut by bytes would give other
    // results.
    const std::string text = "Łódź😀x";
    EXPECT_EQ(utf8Length(text), 6u);
    EXPECT_EQ(utf8Prefix(text, 0), "");
    EXPECT_EQ(utf8Prefix(text, 2), "Łó");
    EXPECT_EQ(utf8Prefix(text, 5), "Łódź😀");
    EXPECT_EQ(utf8Prefix(text, 99), text);
    EXPECT_EQ(withoutLastCharacter(text), "Łódź😀");
    EXPECT_EQ(withoutLastCharacter("Łódź😀"), "Łódź");
    EXPECT_EQ(withoutLastCharacter("Ł"), "");
    EXPECT_EQ(withoutLastCharacter(""), "");

    std::string built;
    for (char32_t cp : {U'a', U'ß', U'€', U'😀'}) appendUtf8(built, cp);
    EXPECT_EQ(built, "aß€😀");
    // Byte 1 is where ß starts; decoding moves the position past its two bytes to 3, the start of
    // the euro sign.
    std::size_t pos = 1;
    EXPECT_EQ(decodeUtf8(built, pos), std::optional<char32_t>(U'ß'));
    EXPECT_EQ(pos, 3u);
}
