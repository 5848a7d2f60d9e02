#include "base/Cp1252.h"

#include "base/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// GCC and Clang compile a function for instructions beyond the baseline on
// request, so that it can be chosen by what the processor has.
#if defined(__x86_64__) && defined(__GNUC__)
#define LERNQUIRL_WIDE_BLOCKS 1
#include <immintrin.h>
#endif

namespace {

// 0x80..0x9F; the undefined bytes keep their C1 value.
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The UTF-8 form of every byte, worked out once at compile time: up to three
// bytes and, in the fourth, how many they are, so that a form is written with
// one fixed-size copy and its length comes with it.
using Utf8Form = std::array<unsigned char, 4>;

constexpr std::array<Utf8Form, 256> kUtf8Of = [] {
    std::array<Utf8Form, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        Utf8Form& form = table[i];
        if (i < 0x80) {
            form = {static_cast<unsigned char>(i), 0, 0, 1};
            continue;
        }
        const char32_t cp = i < 0xA0 ? kHighTable[i - 0x80] : static_cast<char32_t>(i);
        if (cp < 0x800) {
            form = {static_cast<unsigned char>(0xC0 | (cp >> 6)), static_cast<unsigned char>(0x80 | (cp & 0x3F)),
                    0, 2};
        } else {
            form = {static_cast<unsigned char>(0xE0 | (cp >> 12)),
                    static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F)),
                    static_cast<unsigned char>(0x80 | (cp & 0x3F)), 3};
        }
    }
    return table;
}();

// Writes the byte's UTF-8 form at o and returns where the next one goes.
// Four bytes are written whatever the form's length, so the output needs
// three bytes of room after its end.
char* putUtf8Of(char* o, unsigned char byte)
{
    const Utf8Form& form = kUtf8Of[byte];
    std::memcpy(o, form.data(), 4);
    return o + form[3];
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

std::uint64_t wordAt(const unsigned char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// At least the length of the UTF-8 form: one byte more for every byte from
// 0x80 on and another for each of 0x80..0x9F, which hold all the three-byte
// forms. That is counted far faster than the exact length, and the few
// two-byte forms among those leave a byte each unused.
std::size_t utf8SizeBound(const unsigned char* in, std::size_t n)
{
    std::size_t size = n;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Each block adds at most two to a byte of the counts, so they are summed
    // up before 128 blocks could carry one over.
    constexpr std::size_t kBlocksPerSum = 127;
    while (i + 16 <= n) {
        const std::size_t blocks = std::min((n - i) / 16, kBlocksPerSum);
        __m128i counts = _mm_setzero_si128();
        for (std::size_t b = 0; b < blocks; ++b, i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            counts = _mm_sub_epi8(counts, _mm_cmplt_epi8(bytes, _mm_setzero_si128()));
            counts = _mm_sub_epi8(counts, _mm_cmplt_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xA0))));
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        size += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; i < n; ++i) size += (in[i] >> 7) + ((in[i] & 0xE0) == 0x80);
    return size;
}

#if defined(LERNQUIRL_WIDE_BLOCKS)

// For the 64-byte blocks: the three bytes of the forms of 0x80..0xFF, a third
// byte of zero where the form has two, and where the bytes of sixteen forms go
// in their sixteen four-byte slots.
struct WideTables {
    std::array<std::array<unsigned char, 128>, 3> formByte;
    std::array<unsigned char, 64> firstTwoOfSlot;
    std::array<unsigned char, 64> thirdOfSlot;
};

constexpr WideTables kWide = [] {
    WideTables tables{};
    for (std::size_t i = 0; i < 128; ++i) {
        const Utf8Form& form = kUtf8Of[0x80 + i];
        for (std::size_t k = 0; k < 3; ++k) tables.formByte[k][i] = k < form[3] ? form[k] : 0;
    }
    for (unsigned char slot = 0; slot < 16; ++slot) {
        for (unsigned char k = 0; k < 4; ++k) {
            // Index 64 and on picks from the table of second bytes.
            tables.firstTwoOfSlot[4 * slot + k] = k == 1 ? 64 + slot : slot;
            tables.thirdOfSlot[4 * slot + k] = slot;
        }
    }
    return tables;
}();

// 64 bytes a step, whatever their mix, without a branch per byte: each byte's
// form is looked up in all 64 lanes at once, sixteen forms are laid out in
// four-byte slots and the bytes they use packed together. Each sixteen take
// at least sixteen bytes and are written as 64, so up to 48 bytes after the
// output are written over.
[[gnu::target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi2,popcnt")]] char* putUtf8OfBlocks(
    const unsigned char* in, std::size_t blocks, char* o)
{
    const __m512i first0 = _mm512_loadu_si512(kWide.formByte[0].data());
    const __m512i first1 = _mm512_loadu_si512(kWide.formByte[0].data() + 64);
    const __m512i second0 = _mm512_loadu_si512(kWide.formByte[1].data());
    const __m512i second1 = _mm512_loadu_si512(kWide.formByte[1].data() + 64);
    const __m512i third0 = _mm512_loadu_si512(kWide.formByte[2].data());
    const __m512i third1 = _mm512_loadu_si512(kWide.formByte[2].data() + 64);
    const __m512i firstTwoOfSlot = _mm512_loadu_si512(kWide.firstTwoOfSlot.data());
    const __m512i thirdOfSlot = _mm512_loadu_si512(kWide.thirdOfSlot.data());
    constexpr std::uint64_t kSlotStarts = 0x1111111111111111ULL;
    for (std::size_t b = 0; b < blocks; ++b, in += 64) {
        const __m512i bytes = _mm512_loadu_si512(in);
        const std::uint64_t high = _cvtmask64_u64(_mm512_movepi8_mask(bytes));
        if (high == 0) {
            _mm512_storeu_si512(o, bytes);
            o += 64;
            continue;
        }
        // The lookups use the low seven bits, so a byte from 0x80 on finds its
        // own form; ASCII keeps itself as its first byte and uses no other.
        const __m512i firsts =
            _mm512_mask_blend_epi8(high, bytes, _mm512_permutex2var_epi8(first0, bytes, first1));
        const __m512i seconds = _mm512_permutex2var_epi8(second0, bytes, second1);
        const __m512i thirds = _mm512_permutex2var_epi8(third0, bytes, third1);
        const std::uint64_t three = _cvtmask64_u64(_mm512_mask_test_epi8_mask(high, thirds, thirds));
        for (int quarter = 0; quarter < 4; ++quarter) {
            const __m512i shift = _mm512_set1_epi8(static_cast<char>(16 * quarter));
            __m512i slots = _mm512_permutex2var_epi8(firsts, _mm512_add_epi8(firstTwoOfSlot, shift), seconds);
            slots = _mm512_mask_permutexvar_epi8(slots, 0x4444444444444444ULL, _mm512_add_epi8(thirdOfSlot, shift),
                                                 thirds);
            // The first byte of a slot is always used, the second from 0x80
            // on, the third for the three-byte forms.
            const std::uint64_t used = kSlotStarts | _pdep_u64(high >> (16 * quarter), kSlotStarts << 1) |
                                       _pdep_u64(three >> (16 * quarter), kSlotStarts << 2);
            _mm512_storeu_si512(o, _mm512_maskz_compress_epi8(_cvtu64_mask64(used), slots));
            o += _mm_popcnt_u64(used);
        }
    }
    return o;
}

bool hasWideBlocks()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
               __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    }();
    return has;
}
#endif

// Writes the UTF-8 form of n bytes at o and returns its end. Three bytes
// after it are written over.
char* putUtf8OfBytes(const unsigned char* in, std::size_t n, char* o)
{
    std::size_t i = 0;
#if defined(LERNQUIRL_WIDE_BLOCKS)
    // What a block writes past its output lands in the output of the 48 bytes
    // or more that follow it, which is written afterwards.
    constexpr std::size_t kWrittenOver = 48;
    if (n >= 64 + kWrittenOver && hasWideBlocks()) {
        const std::size_t blocks = (n - kWrittenOver) / 64;
        o = putUtf8OfBlocks(in, blocks, o);
        i = 64 * blocks;
    }
#endif
    // ASCII is copied sixteen bytes at a time, and a block with other bytes in
    // it is converted without a branch per byte, each byte's form written
    // whole and the output moved on by its length.
    for (; i + 16 <= n; i += 16) {
        if (((wordAt(in + i) | wordAt(in + i + 8)) & kHighBits) == 0) {
            std::memcpy(o, in + i, 16);
            o += 16;
            continue;
        }
        for (std::size_t k = i; k < i + 16; ++k) o = putUtf8Of(o, in[k]);
    }
    for (; i < n; ++i) o = putUtf8Of(o, in[i]);
    return o;
}

}  // namespace

char32_t cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) return kHighTable[byte - 0x80];
    return byte;
}

std::optional<unsigned char> unicodeToCp1252(char32_t cp)
{
    // Code points 0x80 to 0x9F must go through the table: 0x81 is found there, but 0x80 is not and
    // gives none.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < kHighTable.size(); ++i)
        if (kHighTable[i] == cp) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string utf8FromCp1252(std::string_view cp1252)
{
    // Texts run to 65,000 bytes. The string is filled with zeros before it is
    // written: converting into a buffer left unfilled and building the string
    // from that costs a copy, which takes as long as the filling saves.
    const auto* in = reinterpret_cast<const unsigned char*>(cp1252.data());
    const std::size_t n = cp1252.size();
    std::string out(utf8SizeBound(in, n) + 3, '\0');  // the room putUtf8Of needs
    const char* end = putUtf8OfBytes(in, n, out.data());
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

std::optional<std::string> cp1252FromUtf8(std::string_view utf8)
{
    std::string out;
    // Each character yields one byte and takes at least one, so this is always enough.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++pos;
            continue;
        }
        // This branch has no step of its own: the loop relies on decodeUtf8 to move pos.
        const std::optional<char32_t> cp = decodeUtf8(utf8, pos);
        const std::optional<unsigned char> byte = cp ? unicodeToCp1252(*cp) : std::nullopt;
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}
