/*
 * Checks which character a typed Alt number enters. altCodeCharacter takes the digits as text,
 * because a leading zero changes the meaning: without it the number is looked up in code page 437,
 * with it in code page 1252. Numbers without a character, and text that is no number, give an
 * empty optional.
 */
#include "base/Cp1252.h"
#include "base/Utf8.h"
#include "ui/AltCodes.h"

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
    for (const std::string line : helpLines) {
        // The loop has no increment: decodeUtf8 moves pos past the character it read. Digits,
        // hyphens and spaces are decoded too, but only a character directly before a hyphen gets
        // past the test below.
        for (std::size_t pos = 0; pos < line.size();) {
            const char32_t character = decodeUtf8(line, pos).value();
            if (pos >= line.size() || line[pos] != '-') continue;
            const std::string digits = line.substr(pos + 1, 3);
            SCOPED_TRACE(digits);
            EXPECT_EQ(altCodeCharacter(digits), std::optional<char32_t>(character));
            ++checked;
        }
    }
    // 12 + 11 + 11 + 5 pairs; the count keeps the test from passing when the loop skips some.
    EXPECT_EQ(checked, 39);
}

TEST(AltCodes, OtherNumbers)
{
    struct Row {
        const char* name;
        const char* digits;
        std::optional<char32_t> expected;
    };
    // The same value can differ by its zero: "128" is Ç, "0128" is €. Numbers above 255 keep their
    // remainder, so 321 - 256 = 65 gives A.
    const std::array rows = {
        Row{"plain letter", "65", U'A'},
        Row{"leading zero takes code page 1252", "0228", U'ä'},
        Row{"euro sign by its code page 1252 number", "0128", U'€'},
        Row{"code page 437 at 128 is not the euro", "128", U'Ç'},
        Row{"paragraph sign from the DOS symbols", "21", U'§'},
        Row{"pilcrow from the DOS symbols", "20", U'¶'},
        Row{"smiley of the DOS symbols", "1", U'☺'},
        Row{"box drawing", "196", U'─'},
        Row{"greek alpha", "224", U'α'},
        Row{"house symbol of the DOS number 127", "127", U'⌂'},
        Row{"degree sign", "248", U'°'},
        Row{"no-break space", "255", U'\u00A0'},
        Row{"numbers wrap at 256", "321", U'A'},
        Row{"zero", "0", std::nullopt},
        Row{"control by code page 1252 number", "013", std::nullopt},
        Row{"delete by code page 1252 number", "0127", std::nullopt},
        Row{"undefined code page 1252 byte", "0129", std::nullopt},
        Row{"no digits", "", std::nullopt},
        Row{"not a digit", "1a", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(altCodeCharacter(row.digits), row.expected);
    }
}

TEST(AltCodes, EveryDosNumberEntersItsCharacter)
{
    // Starts at 1 because "0" enters nothing. std::to_string writes no leading zero, so each
    // number takes the code page 437 path.
    for (int code = 1; code < 256; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(altCodeCharacter(std::to_string(code)),
                  std::optional<char32_t>(cp437ToUnicode(static_cast<unsigned char>(code))));
    }
}
