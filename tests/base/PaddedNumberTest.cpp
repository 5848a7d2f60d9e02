// The number formatter of the statistics and the overview.

#include "base/PaddedNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(PaddedNumber, Table)
{
    struct Row {
        const char* name;
        long value;
        int width;
        int decimals;
        std::string text;
    };
    // Each unused place of the width becomes two blanks, and a minus sign takes a place: 25 in
    // width 5 leaves three places, so six blanks; -25 leaves two, so four. Point and decimals
    // count too: 25.00 in width 7 gets four blanks. LONG_MAX ends in 75807; a detour through
    // double would round it to 75808.
    const Row rows[] = {
        {"25 in width 5: six blanks", 25, 5, 0, std::string(6, ' ') + "25"},
        {"0 in width 5: eight blanks", 0, 5, 0, std::string(8, ' ') + "0"},
        {"12 in width 6", 12, 6, 0, std::string(8, ' ') + "12"},
        {"a value that fills the width", 12345, 5, 0, "12345"},
        {"a negative value: sign before the digits, one blank after", -25, 5, 0, "    -25 "},
        {"digits that do not fit are lost from the left", 123456, 5, 0, "23456"},
        {"a negative value that does not fit keeps its sign", -12345, 5, 0, "-2345 "},
        {"the largest value keeps its exact last digits", LONG_MAX, 5, 0, "75807"},
        {"the most negative value", LONG_MIN, 6, 0, "-75808 "},
        {"decimals", 25, 7, 2, "    25.00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PaddedNumber(row.value, row.width, row.decimals), row.text);
    }
}
