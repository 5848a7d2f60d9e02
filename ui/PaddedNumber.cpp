/*
 * Right-aligns a number in text, writing two spaces for each unused place and one more after a
 * negative number.
 */
#include "ui/PaddedNumber.h"

#include <cstdio>
#include <cstdlib>

std::string PaddedNumber(long value, int width, int decimals)
{
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals < 0 ? 0 : decimals, static_cast<double>(std::labs(value)));
    std::string body = digits;
    const bool negative = value < 0;
    if (width < 1) width = 1;
    // The sign takes one place, so -1234 in width 4 keeps "234".
    const std::size_t room = static_cast<std::size_t>(width) - (negative ? 1 : 0);
    // Digits that do not fit are lost from the left.
    if (body.size() > room) body = body.substr(body.size() - room);
    if (negative) body = "-" + body;
    const std::size_t total = static_cast<std::size_t>(width);
    const std::size_t blanks = total > body.size() ? total - body.size() : 0;
    // For -42 in width 5, two unused places give four spaces before "-42".
    std::string out(blanks * 2, ' ');
    out += body;
    if (negative) out += ' ';
    return out;
}
