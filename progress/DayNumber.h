#pragma once
// Calendar days as whole numbers (0 is 1 January 1970), so that intervals
// are differences and nothing depends on time zones or clock hours.

#include <optional>
#include <string_view>

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

int dayNumber(const CivilDate& date);
CivilDate civilDate(int dayNumber);
// 0 Monday .. 6 Sunday.
int weekday(int dayNumber);
// The day of a date written "DD.MM.YYYY", as the program shows today's date;
// none for anything else, or for a date that does not exist.
std::optional<int> dayNumberFromText(std::string_view text);
