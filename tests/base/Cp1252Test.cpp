#include "base/Cp1252.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>

TEST(Cp1252, EveryByteValueRoundTrips)
{
    // The five bytes the code page leaves undefined keep their own number as
    // a C1 control, so no byte of an old file is lost.
    const std::array<unsigned char, 5> undefined = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    std::string all;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = utf8FromCp1252(byte);
        EXPECT_TRUE(isValidUtf8(utf8));
        EXPECT_EQ(utf8Length(utf8), 1u);
        EXPECT_EQ(cp1252FromUtf8(utf8), std::optional<std::string>(byte));
        const char32_t cp = cp1252ToUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(unicodeToCp1252(cp), std::optional<unsigned char>(static_cast<unsigned char>(b)));
        const bool isUndefined = std::find(undefined.begin(), undefined.end(), b) != undefined.end();
        if (b < 0x80 || b >= 0xA0 || isUndefined) {
            EXPECT_EQ(cp, static_cast<char32_t>(b));
        } else {
            EXPECT_GT(cp, 0xFFu);
        }
        all += byte;
    }
    EXPECT_EQ(cp1252FromUtf8(utf8FromCp1252(all)), std::optional<std::string>(all));
}

TEST(Cp1252, KnownCharacters)
{
    struct Row {
        const char* name;
        const char* utf8;
        std::optional<std::string> cp1252;
    };
    const Row rows[] = {
        {"euro, ellipsis, umlaut, sharp s", "€…Äß", std::string("\x80\x85\xC4\xDF")},
        {"typographic quotes and dashes", "„“–—", std::string("\x84\x93\x96\x97")},
        {"Latin-1 letters are their own bytes", "ÿñ", std::string("\xFF\xF1")},
        {"Greek cannot be held", "Ωx", std::nullopt},
        {"Polish cannot be held", "Łódź", std::nullopt},
        {"outside the basic plane", "😀", std::nullopt},
        {"no UTF-8 at all", "\xC4pfel", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cp1252FromUtf8(row.utf8), row.cp1252);
    }
}

TEST(Cp1252, TextsOfEveryLengthAndMixConvertAsByteByByte)
{
    // Long texts are converted eight bytes at a time: every length around a
    // word, and bytes of every kind at every place in it, must come out as
    // converting one byte after another gives.
    std::mt19937 random(1252);
    const std::array<unsigned char, 6> kinds = {'a', 0xE4, 0x80, 0x81, 0x96, 0xFF};
    for (int round = 0; round < 3000; ++round) {
        const std::size_t length = random() % 40;
        const unsigned highEvery = 1 + random() % 6;
        std::string text;
        std::string expected;
        for (std::size_t i = 0; i < length; ++i) {
            const unsigned char byte =
                random() % highEvery == 0 ? kinds[random() % kinds.size()] : 'a' + random() % 26;
            text += static_cast<char>(byte);
            appendUtf8(expected, cp1252ToUnicode(byte));
        }
        ASSERT_EQ(utf8FromCp1252(text), expected) << "round " << round;
    }
}
