#pragma once
// Numbers written as text, read the same way wherever the program reads them:
// ASCII digits only, a point as the decimal sign and E or D before an
// exponent, whatever the locale says.

#include <cstddef>
#include <optional>
#include <string_view>

inline bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The end of the run of ASCII digits that starts at pos (pos itself when none does).
std::size_t digitsEnd(std::string_view text, std::size_t pos);

struct DecimalNumber {
    std::size_t end = 0;  // just behind the number
    double value = 0;     // infinite when too large for a double, 0 when too small
};

// The unsigned decimal number at pos: digits with an optional point and
// decimals (at least one digit in all), then an exponent (E, e, D or d, an
// optional sign and at least one digit) where one follows. None when no
// digit stands there; an exponent letter without digits is not part of it.
std::optional<DecimalNumber> scanDecimal(std::string_view text, std::size_t pos);
