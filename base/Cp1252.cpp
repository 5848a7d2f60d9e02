#include "base/Cp1252.h"

#include "base/Utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// 0x80..0x9F; the undefined bytes keep their C1 value.
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The UTF-8 form of every byte, worked out once at compile time: up to three
// bytes, stored as four so that each is written with one fixed-size copy.
struct Utf8Bytes {
    std::array<char, 4> bytes{};
    std::size_t length = 1;
};

constexpr std::array<Utf8Bytes, 256> kUtf8Of = [] {
    std::array<Utf8Bytes, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        Utf8Bytes& entry = table[i];
        if (i < 0x80) {
            entry.bytes = {static_cast<char>(i), 0, 0, 0};
            continue;
        }
        const char32_t cp = i < 0xA0 ? kHighTable[i - 0x80] : static_cast<char32_t>(i);
        if (cp < 0x800) {
            entry.bytes = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0, 0};
            entry.length = 2;
        } else {
            entry.bytes = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (cp & 0x3F)), 0};
            entry.length = 3;
        }
    }
    return table;
}();

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

std::uint64_t wordAt(const unsigned char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// How many bytes more than one each byte takes in UTF-8.
constexpr std::array<unsigned char, 256> kUtf8Extra = [] {
    std::array<unsigned char, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<unsigned char>(kUtf8Of[i].length - 1);
    return table;
}();

std::size_t utf8Size(const unsigned char* in, std::size_t n)
{
    // Without a branch per byte or per word: in a text that mixes ASCII and
    // other letters every few bytes, a branch would guess wrong half the
    // time. The bytes are taken out of whole words, in two sums that need
    // not wait for each other (and that no compiler turns into slow emulated
    // vector lookups).
    std::size_t size = n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t word = wordAt(in + i);
        std::size_t low = 0;
        std::size_t high = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            low += kUtf8Extra[(word >> shift) & 0xFF];
            high += kUtf8Extra[(word >> (shift + 32)) & 0xFF];
        }
        size += low + high;
    }
    for (; i < n; ++i) size += kUtf8Extra[in[i]];
    return size;
}

// Writes the byte's UTF-8 form at o and returns where the next one goes.
// Four bytes are written whatever the form's length, so the output needs
// three bytes of room after its end.
char* putUtf8Of(char* o, unsigned char byte)
{
    const Utf8Bytes& encoded = kUtf8Of[byte];
    std::memcpy(o, encoded.bytes.data(), 4);
    return o + encoded.length;
}

}  // namespace

char32_t cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) return kHighTable[byte - 0x80];
    return byte;
}

std::optional<unsigned char> unicodeToCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < kHighTable.size(); ++i)
        if (kHighTable[i] == cp) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string utf8FromCp1252(std::string_view cp1252)
{
    // Texts run to 65,000 bytes: ASCII is copied sixteen bytes at a time, and
    // a block with other bytes in it is converted without a branch per byte,
    // each byte's form written whole and the output moved on by its length.
    const auto* in = reinterpret_cast<const unsigned char*>(cp1252.data());
    const std::size_t n = cp1252.size();
    const std::size_t size = utf8Size(in, n);
    std::string out(size + 3, '\0');  // the room putUtf8Of needs
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        if (((wordAt(in + i) | wordAt(in + i + 8)) & kHighBits) == 0) {
            std::memcpy(o, in + i, 16);
            o += 16;
            continue;
        }
        for (std::size_t k = i; k < i + 16; ++k) o = putUtf8Of(o, in[k]);
    }
    for (; i < n; ++i) o = putUtf8Of(o, in[i]);
    out.resize(size);
    return out;
}

std::optional<std::string> cp1252FromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++pos;
            continue;
        }
        const std::optional<char32_t> cp = decodeUtf8(utf8, pos);
        const std::optional<unsigned char> byte = cp ? unicodeToCp1252(*cp) : std::nullopt;
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}
