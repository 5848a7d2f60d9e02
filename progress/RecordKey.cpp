#include "progress/RecordKey.h"

#include <cstring>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isNormalised(std::string_view text)
{
    return text.empty() || (!isBlank(text.front()) && !isBlank(text.back()) &&
                            text.find('\t') == std::string_view::npos && text.find("  ") == std::string_view::npos);
}

std::string normalised(std::string_view text)
{
    // Texts may be 65,000 bytes long: nearly every one has nothing to drop
    // and is copied whole; the others word by word, one blank between words.
    if (isNormalised(text)) return std::string(text);
    std::string out(text.size(), '\0');
    char* o = out.data();
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        while (p < end && isBlank(*p)) ++p;
        const char* const word = p;
        while (p < end && !isBlank(*p)) ++p;
        if (word == p) break;
        if (o != out.data()) *o++ = ' ';
        std::memcpy(o, word, static_cast<std::size_t>(p - word));
        o += p - word;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

}  // namespace

RecordKey recordKey(std::string_view text1, std::string_view text2)
{
    return {normalised(text1), normalised(text2)};
}
