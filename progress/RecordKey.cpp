/*
 * Builds both halves of a key in one pass each, leaving everything but spaces and tabs unchanged.
 */
#include "progress/RecordKey.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string normalised(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool blankPending = false;
    for (const char c : text) {
        if (isBlank(c)) {
            // Written only before a following character, so trailing blanks vanish; leading ones
            // find out still empty.
            blankPending = !out.empty();
            continue;
        }
        if (blankPending) out += ' ';
        blankPending = false;
        out += c;
    }
    return out;
}

}  // namespace

RecordKey recordKey(std::string_view text1, std::string_view text2)
{
    return {normalised(text1), normalised(text2)};
}
