#include "progress/RecordKey.h"

#include "base/BytesHash.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The high bit of each byte of the word that equals `byte`, and no other bit.
std::uint64_t bytesEqual(std::uint64_t word, unsigned char byte)
{
    const std::uint64_t x = word ^ (kEveryByte * byte);
    return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

// Where, from `from` on, the first run of blanks begins that is not a single
// space: a tab, or a space followed by a blank. Texts run to 65,000 bytes
// with a blank every few letters, so eight bytes are looked at a time.
std::size_t badBlankRun(std::string_view text, std::size_t from)
{
    const char* const p = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
    // The flags below read byte k of memory as byte k of the number.
    if constexpr (std::endian::native == std::endian::little)
        for (; i + 9 <= n; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, sizeof word);
            const std::uint64_t tabs = bytesEqual(word, '\t');
            const std::uint64_t spaces = bytesEqual(word, ' ');
            // Whether each byte's successor is a blank, the ninth byte included.
            const std::uint64_t nextBlank = ((tabs | spaces) >> 8) | (isBlank(p[i + 8]) ? kHighBits << 56 : 0);
            const std::uint64_t bad = tabs | (spaces & nextBlank);
            if (bad != 0) return i + static_cast<std::size_t>(std::countr_zero(bad)) / 8;
        }
    for (; i < n; ++i)
        if (p[i] == '\t' || (p[i] == ' ' && i + 1 < n && isBlank(p[i + 1]))) return i;
    return std::string_view::npos;
}

// The text as a key has it: as it stands, or written into buffer with the
// blanks around it dropped and one blank between words.
std::string_view normalisedInto(std::string_view text, std::string& buffer)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // Nearly every text has nothing more to drop.
    std::size_t run = badBlankRun(text, 0);
    if (run == std::string_view::npos) return text;
    buffer.resize(text.size());
    char* o = buffer.data();
    std::size_t from = 0;
    // The text ends in a letter, so every run found has a word after it.
    while (run != std::string_view::npos) {
        std::memcpy(o, text.data() + from, run - from);
        o += run - from;
        *o++ = ' ';
        from = run;
        while (isBlank(text[from])) ++from;
        run = badBlankRun(text, from);
    }
    std::memcpy(o, text.data() + from, text.size() - from);
    o += text.size() - from;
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
    return {bytesHash(key.text1), bytesHash(key.text2), key.text1.size(), key.text2.size()};
}
