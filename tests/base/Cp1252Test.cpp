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
        // Below 0x80 and from 0xA0 up the code point equals the byte; the defined bytes between
        // stand for characters above U+00FF, as 0x80 does for the euro sign U+20AC.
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
        // Conversion is all or nothing: the x of "Ωx" would fit, yet the Ω before it makes the
        // whole result empty.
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
    // Long texts are converted sixteen or 64 bytes at a time, with the last
    // bytes apart, into room counted beforehand: every length around those
    // blocks, blocks of ASCII alone, long runs of the bytes that take the most
    // room, and bytes of every kind at every place in a block must come out as
    // converting one byte after another gives.
    using namespace std::string_literals;
    const auto byteByByte = [](const std::string& text) {
        std::string utf8;
        for (const char c : text) appendUtf8(utf8, cp1252ToUnicode(static_cast<unsigned char>(c)));
        return utf8;
    };
    // ASCII and the first and last byte of each kind of form: the undefined
    // bytes, two- and three-byte forms among 0x80..0x9F, Latin-1.
    const std::string kinds = "a\0\x7F\x80\x81\x8A\x96\x9F\xA0\xBF\xC0\xE4\xFF"s;
    std::string anyByte;
    for (int b = 0; b < 256; ++b) anyByte += static_cast<char>(b);
    const std::string countedAsThree = anyByte.substr(0x80, 0x20);  // of room, whether they take it or not
    struct Mix {
        const char* name;
        std::size_t minLength;
        std::size_t maxLength;
        unsigned maxOthersEvery;  // one byte in up to this many is no letter
        const std::string& others;
        int rounds;
    };
    const Mix mixes[] = {
        {"short", 0, 40, 6, kinds, 2000},
        {"short, any bytes", 0, 40, 6, anyByte, 1000},
        {"a few blocks", 40, 400, 6, kinds, 1000},
        {"a few blocks, any bytes", 40, 400, 6, anyByte, 1000},
        {"blocks of ASCII among the others", 100, 600, 300, anyByte, 300},
        {"0x80..0x9F alone, thousands of them", 2000, 5000, 1, countedAsThree, 20},
    };
    std::mt19937 random(1252);
    for (const Mix& mix : mixes) {
        SCOPED_TRACE(mix.name);
        for (int round = 0; round < mix.rounds; ++round) {
            const std::size_t length = mix.minLength + random() % (mix.maxLength - mix.minLength + 1);
            const unsigned othersEvery = 1 + random() % mix.maxOthersEvery;
            std::string text;
            for (std::size_t i = 0; i < length; ++i) {
                text += random() % othersEvery == 0 ? mix.others[random() % mix.others.size()]
                                                    : static_cast<char>('a' + random() % 26);
            }
            ASSERT_EQ(utf8FromCp1252(text), byteByByte(text)) << "round " << round;
        }
    }
    // Bytes counting up from every start, behind letters up to a block long:
    // each byte value at every place in a block and in the last bytes.
    for (std::size_t letters = 0; letters <= 64; letters += 13) {
        for (int start = 0; start < 256; ++start) {
            std::string text(letters, 'a');
            for (int i = 0; i < 320; ++i) text += anyByte[(start + i) % 256];
            ASSERT_EQ(utf8FromCp1252(text), byteByByte(text)) << letters << " letters, from " << start;
        }
    }
}
