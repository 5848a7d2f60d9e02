/*
 * Checks the conversions between code page 1252 bytes, UTF-8 and QString, in both directions and
 * for characters the code page lacks.
 */
#include "ui/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, ConvertsTheWholeCodePageBothWays)
{
    for (int b = 1; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string byte(1, static_cast<char>(b));
        const auto back = fromQString(toQString(byte));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, byte);
        EXPECT_EQ(cp1252FromUtf8(utf8FromCp1252(byte)), byte);
    }
    EXPECT_EQ(cp1252FromUtf8("€…Äß"), "\x80\x85\xC4\xDF");
    EXPECT_EQ(toQString("\x80"), QString(QChar(0x20AC)));
}

TEST(Cp1252, RefusesCharactersOutsideTheCodePage)
{
    EXPECT_FALSE(fromQString(QString::fromUtf8("Ω")).has_value());
    EXPECT_FALSE(fromQString(QString::fromUtf8("😀")).has_value());
    // fromQString refuses such text as a whole; this conversion puts "?" for the character and
    // keeps the rest.
    EXPECT_EQ(cp1252FromUtf8("Ωx"), "?x");
}
