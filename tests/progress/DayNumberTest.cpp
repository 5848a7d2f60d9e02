#include "progress/DayNumber.h"
#include "progress/RecordKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>

namespace {

TEST(DayNumber, ReadsTheProgramsDateText)
{
    struct Row {
        const char* name;
        const char* text;
        std::optional<int> day;
    };
    const Row rows[] = {
        {"epoch", "01.01.1970", 0},
        {"the scripted world's day", "05.03.1994", 8829},
        {"leap day of a year divisible by 400", "29.02.2000", 11016},
        {"before the epoch", "31.12.1969", -1},
        {"no leap day in 1900", "29.02.1900", std::nullopt},
        {"April has 30 days", "31.04.2020", std::nullopt},
        {"month 13", "01.13.2020", std::nullopt},
        {"day 0", "00.01.2020", std::nullopt},
        {"short year", "01.01.20", std::nullopt},
        {"other separators", "01-01-2020", std::nullopt},
        {"letters", "ab.cd.efgh", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dayNumberFromText(row.text), row.day);
    }
}

TEST(DayNumber, CalendarRoundTripsAndWeekdays)
{
    for (int day = -800000; day <= 800000; day += 997) {
        const CivilDate date = civilDate(day);
        ASSERT_EQ(dayNumber(date), day) << date.year << "-" << date.month << "-" << date.day;
    }
    EXPECT_EQ(weekday(0), 3) << "1 January 1970 was a Thursday";
    EXPECT_EQ(weekday(8829), 5) << "5 March 1994 was a Saturday";
    EXPECT_EQ(weekday(-1), 2);
}

TEST(RecordKey, BlanksAroundAndDoubledInsideSayNothing)
{
    struct Row {
        const char* name;
        const char* text;
        const char* key;
    };
    const Row rows[] = {
        {"plain", "Haus", "Haus"},
        {"around", "  Haus \t", "Haus"},
        {"doubled inside", "das   große\tHaus", "das große Haus"},
        {"only blanks", "   ", ""},
        {"case stays", "haus", "haus"},
        {"other characters stay", "Straße, -n", "Straße, -n"},
    };
    RecordKeyMaker maker;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(recordKey(row.text, "x").text1, row.key);
        EXPECT_EQ(recordKey("x", row.text).text2, row.key);
        // Key after key through the same buffers, as a whole file's are made.
        const std::string withBlank = std::string(row.text) + " ";
        const RecordKeyView key = maker.keyOf(row.text, withBlank);
        EXPECT_EQ(key.text1, row.key);
        EXPECT_EQ(key.text2, row.key);
        EXPECT_EQ(digestOf(key), digestOf(recordKey(row.text, row.text).view()));
    }
    const std::string plain = "Haus";
    EXPECT_EQ(maker.keyOf(plain, plain).text1.data(), plain.data()) << "a text with nothing to drop is not copied";
    EXPECT_NE(recordKey("a", "bc"), recordKey("ab", "c"));
    EXPECT_NE(digestOf(recordKey("Haus", "house").view()), digestOf(recordKey("house", "Haus").view()));
}

TEST(RecordKey, LongTextsLoseTheirBlanksWhereverTheyFall)
{
    // Long texts are looked at eight bytes at a time: runs of blanks at every
    // place in a word and across two words must go as the words split by
    // blanks and joined by one give.
    const auto wordsJoined = [](const std::string& text) {
        std::string joined;
        std::size_t pos = 0;
        while ((pos = text.find_first_not_of(" \t", pos)) != std::string::npos) {
            const std::size_t end = std::min(text.find_first_of(" \t", pos), text.size());
            if (!joined.empty()) joined += ' ';
            joined += text.substr(pos, end - pos);
            pos = end;
        }
        return joined;
    };
    std::mt19937 random(29);
    RecordKeyMaker maker;
    for (int round = 0; round < 3000; ++round) {
        const std::size_t length = random() % 40;
        const unsigned blankEvery = 1 + random() % 5;
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += random() % blankEvery == 0 ? (random() % 3 == 0 ? '\t' : ' ')
                                               : static_cast<char>('a' + random() % 3);
        const std::string expected = wordsJoined(text);
        ASSERT_EQ(recordKey(text, "x").text1, expected) << "round " << round << ": \"" << text << "\"";
        ASSERT_EQ(maker.keyOf("x", text).text2, expected) << "round " << round;
    }
}

}  // namespace
