#include "ui/AltCodes.h"
#include "ui/Cp1252.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

TEST(AltCodes, EveryNumberOfTheEditorsHelpBlock)
{
    // The help block's promise, as its lines read: character - number.
    const std::array<const char*, 4> helpLines = {
        "Ä-142 Æ-146 ä-132 á-160 à-133 â-131 å-134 æ-145 ª-166 Ç-128 ç-135 ¢-155",
        "É-144 ë-137 é-130 è-138 ê-136 ï-139 í-161 ì-141 î-140 Ñ-165 ñ-164",
        "Ö-153 ö-148 ó-162 ò-149 ô-147 Ü-154 ü-129 ú-163 ù-151 û-150 µ-230",
        "ÿ-152 ¥-157 ß-225 £-156 ¿-168",
    };
    int checked = 0;
    for (const char* utf8 : helpLines) {
        const std::string line = cp1252FromUtf8(utf8);
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            if (line[i + 1] != '-') continue;
            const std::string digits = line.substr(i + 2, 3);
            SCOPED_TRACE(digits);
            EXPECT_EQ(altCodeCharacter(digits), std::optional<unsigned char>(static_cast<unsigned char>(line[i])));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 39);
}

TEST(AltCodes, OtherNumbers)
{
    struct Row {
        const char* name;
        const char* digits;
        std::optional<unsigned char> expected;
    };
    const std::array rows = {
        Row{"plain letter", "65", 'A'},
        Row{"leading zero takes code page 1252", "0228", 0xE4},
        Row{"euro sign by its code page 1252 number", "0128", 0x80},
        Row{"code page 437 at 128 is not the euro", "128", 0xC7},
        Row{"paragraph sign from the DOS symbols", "21", 0xA7},
        Row{"pilcrow from the DOS symbols", "20", 0xB6},
        Row{"smiley cannot be held", "1", std::nullopt},
        Row{"box drawing cannot be held", "196", std::nullopt},
        Row{"greek alpha cannot be held", "224", std::nullopt},
        Row{"degree sign", "248", 0xB0},
        Row{"no-break space", "255", 0xA0},
        Row{"numbers wrap at 256", "321", 'A'},
        Row{"zero", "0", std::nullopt},
        Row{"control by code page 1252 number", "013", std::nullopt},
        Row{"undefined code page 1252 byte", "0129", std::nullopt},
        Row{"delete", "127", std::nullopt},
        Row{"no digits", "", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(altCodeCharacter(row.digits), row.expected);
    }
}

TEST(AltCodes, UpperHalfOfCodePage437RoundTripsWhereHeld)
{
    // Every character both code pages hold is reachable through its DOS number.
    int reachable = 0;
    for (int code = 128; code < 256; ++code) {
        const auto byte = altCodeCharacter(std::to_string(code));
        if (!byte) continue;
        EXPECT_EQ(cp1252ToUnicode(*byte), cp437ToUnicode(static_cast<unsigned char>(code))) << code;
        ++reachable;
    }
    EXPECT_EQ(reachable, 54);
}
