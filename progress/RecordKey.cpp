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

// The text as a key has it: as it stands, or written into buffer with the
// blanks around it dropped and one blank between words.
std::string_view normalisedInto(std::string_view text, std::string& buffer)
{
    // Nearly every text has nothing to drop.
    if (isNormalised(text)) return text;
    buffer.resize(text.size());
    char* o = buffer.data();
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        while (p < end && isBlank(*p)) ++p;
        const char* const word = p;
        while (p < end && !isBlank(*p)) ++p;
        if (word == p) break;
        if (o != buffer.data()) *o++ = ' ';
        std::memcpy(o, word, static_cast<std::size_t>(p - word));
        o += p - word;
    }
    return std::string_view(buffer.data(), static_cast<std::size_t>(o - buffer.data()));
}

}  // namespace

RecordKey recordKey(std::string_view text1, std::string_view text2)
{
    std::string buffer;
    RecordKey key;
    key.text1 = std::string(normalisedInto(text1, buffer));
    key.text2 = std::string(normalisedInto(text2, buffer));
    return key;
}

RecordKeyView RecordKeyMaker::keyOf(std::string_view text1, std::string_view text2)
{
    return {normalisedInto(text1, buffer1_), normalisedInto(text2, buffer2_)};
}

RecordDigest digestOf(const RecordKeyView& key)
{
    const std::hash<std::string_view> hash;
    return {hash(key.text1), hash(key.text2), key.text1.size(), key.text2.size()};
}
