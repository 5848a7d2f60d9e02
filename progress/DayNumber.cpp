/*
 * Converts between dates and day numbers in whole-number arithmetic. dayNumber and civilDate undo
 * each other by sharing years that begin in March and the offset 719468, which moves day 0 to 1
 * January 1970. Text passes the digit and range checks of dayNumberFromText first, as dayNumber
 * checks nothing itself.
 */
#include "progress/DayNumber.h"

namespace {

bool isLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Two or four ASCII digits at pos as a number, or -1.
int digitsAt(std::string_view text, std::size_t pos, std::size_t count)
{
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

// Days from the civil calendar by eras of 400 years, which repeat exactly;
// counting years from March puts the leap day at the end of each year.
int dayNumber(const CivilDate& date)
{
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted first: year -1 gives -400 /
    // 400 = -1, and yearOfEra stays within 0 to 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Months count from March as 0: 1 January is month 10, so (1530 + 2) / 5 = 306 days precede
    // it.
    const int dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate civilDate(int number)
{
    const int z = number + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing: the last day of an era, 146096, gives (146096 - 100
    // + 4 - 1) / 365 = 399, not 400.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    date.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

int weekday(int number)
{
    // 1 January 1970 was a Thursday.
    return ((number % 7) + 7 + 3) % 7;
}

std::optional<int> dayNumberFromText(std::string_view text)
{
    // The length is tested first because digitsAt reads without a bounds check.
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
    const int day = digitsAt(text, 0, 2);
    const int month = digitsAt(text, 3, 2);
    const int year = digitsAt(text, 6, 4);
    // Also catches the -1 of digitsAt, and keeps month within the table that daysInMonth reads
    // next.
    if (day < 1 || month < 1 || month > 12 || year < 0) return std::nullopt;
    if (day > daysInMonth(year, month)) return std::nullopt;
    return dayNumber({year, month, day});
}
