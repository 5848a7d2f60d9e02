#include "progress/DayNumber.h"
#include "progress/RecordKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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
        // A rejected text gives nullopt, not a number, so -1 stays a real day: 31 December 1969.
        EXPECT_EQ(dayNumberFromText(row.text), row.day);
    }
}

TEST(DayNumber, CalendarRoundTripsAndWeekdays)
{
    // Covers about 2190 years on each side of 1970; the step of 997 lands on changing weekdays,
    // months and years.
    for (int day = -800000; day <= 800000; day += 997) {
        const CivilDate date = civilDate(day);
        ASSERT_EQ(dayNumber(date), day) << date.year << "-" << date.month << "-" << date.day;
    }
    // Weekdays count from Monday as 0. Day 8829 is 1261 weeks and 2 days after that Thursday, so 3
    // + 2 = 5.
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
    // Long texts are looked at many bytes at a time: runs of blanks at every
    // place in a word, across two words and across the blocks looked at, and
    // texts with nothing to drop after hundreds of bytes or just before their
    // end, must go as the words split by blanks and joined by one give.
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
    struct Shape {
        const char* name;
        std::size_t longest;  // texts are shorter than this, but for a last run
        unsigned runEvery;    // one blank place in this many holds up to longestRun blanks
        std::size_t longestRun;
        unsigned tabEvery;  // one blank in this many is a tab
    };
    const Shape shapes[] = {
        {"a few words", 40, 1, 1, 3},
        {"blocks of single spaces, now and then a tab or a run", 300, 40, 3, 40},
        {"runs longer than a block", 300, 2, 40, 3},
    };
    std::mt19937 random(29);
    RecordKeyMaker maker;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        for (int round = 0; round < 3000; ++round) {
            const std::size_t length = random() % shape.longest;
            const unsigned blankEvery = 1 + random() % 5;
            std::string text;
            while (text.size() < length) {
                if (random() % blankEvery != 0) {
                    text += static_cast<char>('a' + random() % 3);
                    continue;
                }
                const std::size_t run = random() % shape.runEvery == 0 ? 1 + random() % shape.longestRun : 1;
                for (std::size_t i = 0; i < run; ++i) text += random() % shape.tabEvery == 0 ? '\t' : ' ';
            }
            const std::string expected = wordsJoined(text);
            ASSERT_EQ(recordKey(text, "x").text1, expected) << "round " << round << ": \"" << text << "\"";
            // Held exactly as long as it is, so that reading past its end shows
            // in the sanitised build.
            const std::vector<char> held(text.begin(), text.end());
            const std::string_view view(held.data(), held.size());
            const std::string_view key = maker.keyOf("x", view).text2;
            ASSERT_EQ(key, expected) << "round " << round;
            if (expected == view) {
                EXPECT_EQ(key.data(), view.data()) << "round " << round << " was copied";
            }
        }
    }
}

}  // namespace
