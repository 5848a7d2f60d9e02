/*
 * Finds a number's end by hand and has std::from_chars convert a copy of that stretch, so the
 * accepted syntax is decided here and the locale plays no part.
 */
#include "base/NumberText.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

std::size_t digitsEnd(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && isAsciiDigit(text[pos])) ++pos;
    return pos;
}

std::optional<DecimalNumber> scanDecimal(std::string_view text, std::size_t pos)
{
    const std::size_t start = pos;
    pos = digitsEnd(text, pos);
    std::size_t digits = pos - start;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t decimals = pos + 1;
        pos = digitsEnd(text, decimals);
        digits += pos - decimals;
    }
    // "5." and ".5" each count one digit and pass; a lone "." counts none.
    if (digits == 0) return std::nullopt;
    // from_chars knows only "e" before the exponent.
    std::string number(text.substr(start, pos - start));

    if (pos < text.size() && std::string_view("EeDd").find(text[pos]) != std::string_view::npos) {
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        const std::size_t end = digitsEnd(text, exponent);
        // In "12E+" no digit follows the sign, so the number stays 12 and ends at 2, before the E.
        if (end > exponent) {
            number += 'e';
            number.append(text.substr(pos + 1, end - pos - 1));
            pos = end;
        }
    }

    DecimalNumber result;
    result.end = pos;
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), result.value);
    // from_chars leaves the value untouched on this error; without the branch, 1E400 would read as
    // 0.
    if (error == std::errc::result_out_of_range) {
        const bool tiny = number.find("e-") != std::string::npos;
        result.value = tiny ? 0 : std::numeric_limits<double>::infinity();
    }
    return result;
}
