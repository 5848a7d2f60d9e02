#include "base/PaddedNumber.h"

#include <string>

std::string PaddedNumber(long value, int width, int decimals)
{
    const bool negative = value < 0;
    // The magnitude is formatted as an unsigned integer: exact for every value,
    // the most negative one included, where a detour through double would round.
    const unsigned long magnitude =
        negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    std::string body = std::to_string(magnitude);
    if (decimals > 0) {
        body += '.';
        body.append(static_cast<std::size_t>(decimals), '0');
    }
    if (width < 1) width = 1;
    const std::size_t room = static_cast<std::size_t>(width) - (negative ? 1 : 0);
    // Digits that do not fit are lost from the left.
    if (body.size() > room) body = body.substr(body.size() - room);
    if (negative) body.insert(0, 1, '-');
    const std::size_t total = static_cast<std::size_t>(width);
    const std::size_t blanks = total > body.size() ? total - body.size() : 0;
    std::string out(blanks * 2, ' ');
    out += body;
    if (negative) out += ' ';
    return out;
}
