#include "progress/RecordKey.h"

#include "base/BytesHash.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;

// The high bit of each byte of the word that equals `byte`, and no other bit.
std::uint64_t bytesEqual(std::uint64_t word, unsigned char byte)
{
    const std::uint64_t x = word ^ (kEveryByte * byte);
    return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

#if defined(__SSE2__)

// Texts run to 65,000 bytes with a blank every few letters, so they are
// looked at sixteen bytes at a time; bit k of a block's mask is its byte k.
constexpr std::size_t kBlock = 16;
constexpr unsigned kPastBlock = 1u << kBlock;

__m128i loadBlock(const char* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

__m128i blanksOf(__m128i bytes)
{
    return _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')));
}

unsigned maskOf(__m128i flags)
{
    return static_cast<unsigned>(_mm_movemask_epi8(flags));
}

// A run of blanks keeps its first, as a space whatever it was.
void storeSpaced(char* to, __m128i bytes)
{
    const __m128i tabs = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'));
    const __m128i spaced = _mm_xor_si128(bytes, _mm_and_si128(tabs, _mm_set1_epi8(' ' ^ '\t')));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), spaced);
}

#endif

// The first place where the key of a text that begins with a letter differs
// from it: a tab, or a blank after a blank. Each block is compared with the
// bytes one before it, so that a run across two blocks is seen.
std::size_t firstChange(std::string_view text)
{
    const char* const p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 1;
#if defined(__SSE2__)
    for (; i + kBlock <= n; i += kBlock) {
        const __m128i bytes = loadBlock(p + i);
        const __m128i tabs = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'));
        const __m128i doubled = _mm_and_si128(blanksOf(bytes), blanksOf(loadBlock(p + i - 1)));
        const unsigned changed = maskOf(_mm_or_si128(tabs, doubled));
        if (changed != 0) return i + static_cast<std::size_t>(std::countr_zero(changed));
    }
#endif
    // What is left of the text, or all of it on machines without such blocks,
    // eight bytes at a time; a word with a change is searched byte by byte
    // below, so the order a machine keeps a number's bytes in does not matter.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::uint64_t before;
        std::memcpy(&word, p + i, sizeof word);
        std::memcpy(&before, p + i - 1, sizeof before);
        const std::uint64_t tabs = bytesEqual(word, '\t');
        const std::uint64_t blanks = tabs | bytesEqual(word, ' ');
        const std::uint64_t blanksBefore = bytesEqual(before, '\t') | bytesEqual(before, ' ');
        if ((tabs | (blanks & blanksBefore)) != 0) break;
    }
    for (; i < n; ++i)
        if (p[i] == '\t' || (p[i] == ' ' && isBlank(p[i - 1]))) return i;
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
    std::size_t i = firstChange(text);
    if (i == std::string_view::npos) return text;
    const char* const p = text.data();
    const std::size_t n = text.size();
    buffer.resize(n);
    char* o = buffer.data();
    std::memcpy(o, p, i);
    o += i;
    // What is written never runs ahead of what is read, so a block written
    // whole at o ends within the buffer while the block read ends within the
    // text.
    bool blankBefore = isBlank(p[i - 1]);
#if defined(__SSE2__)
    // Block by block in one pass: the parts a block keeps between the blanks
    // it drops are each stored sixteen bytes whole where the part goes, what
    // lies past the part overwritten by the next part or block. The first two
    // parts are stored whatever the block holds, the second empty when nothing
    // is dropped, so that blocks that keep all or drop one run, nearly all of
    // them even in a text with a doubled blank every few words, take no
    // branch. A part begins at most just past its block, whose successor is
    // then read whole: hence room for two blocks before the text's end.
    for (; i + 2 * kBlock <= n; i += kBlock) {
        const __m128i bytes = loadBlock(p + i);
        const unsigned blanks = maskOf(blanksOf(bytes));
        const unsigned dropped = blanks & ((blanks << 1) | (blankBefore ? 1u : 0u));
        blankBefore = (blanks >> (kBlock - 1)) != 0;
        unsigned end = static_cast<unsigned>(std::countr_zero(dropped | kPastBlock));
        storeSpaced(o, bytes);
        o += end;
        unsigned rest = 0;
        const auto storeNextPart = [&] {
            const auto start = static_cast<unsigned>(std::countr_zero((~blanks & (~0u << end)) | kPastBlock));
            rest = dropped & (~0u << start);
            end = static_cast<unsigned>(std::countr_zero(rest | kPastBlock));
            storeSpaced(o, loadBlock(p + i + start));
            o += end - start;
        };
        storeNextPart();
        while (rest != 0) storeNextPart();
    }
#endif
    // The last bytes, or all of them on machines without such blocks.
    for (; i < n; ++i) {
        const bool blank = isBlank(p[i]);
        *o = blank ? ' ' : p[i];
        o += blank && blankBefore ? 0 : 1;
        blankBefore = blank;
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
    return {bytesHash(key.text1), bytesHash(key.text2), key.text1.size(), key.text2.size()};
}
