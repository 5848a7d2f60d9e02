/*
 * Converts text between code page 1252 and UTF-8, where only bytes from 0x80 up need more than a
 * copy. One table holds the code points of 0x80 to 0x9F; the UTF-8 forms and their extra lengths
 * are derived from it at compile time, so both directions agree. Encoding cannot fail, while
 * decoding gives no result if any character has no byte.
 */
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

// Three bytes are enough, as the highest code point in the table is 0x2122; length says how many
// count.
struct Utf8Bytes {
    std::array<char, 3> bytes{};
    std::size_t length = 0;
};

// The UTF-8 form of every byte above ASCII, worked out once at compile time.
constexpr std::array<Utf8Bytes, 128> kUtf8OfHigh = [] {
    std::array<Utf8Bytes, 128> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Byte 0x80 becomes 0x20AC and is stored as E2 82 AC; byte 0xE4 keeps its value and
        // becomes C3 A4.
        const char32_t cp = i < 0x20 ? kHighTable[i] : static_cast<char32_t>(0x80 + i);
        Utf8Bytes& entry = table[i];
        if (cp < 0x800) {
            entry.bytes = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0};
            entry.length = 2;
        } else {
            entry.bytes = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (cp & 0x3F))};
            entry.length = 3;
        }
    }
    return table;
}();

// How many bytes more than one each byte takes in UTF-8.
constexpr std::array<unsigned char, 256> kUtf8Extra = [] {
    std::array<unsigned char, 256> table{};
    for (std::size_t i = 0x80; i < table.size(); ++i)
        table[i] = static_cast<unsigned char>(kUtf8OfHigh[i - 0x80].length - 1);
    return table;
}();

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
    // Texts run to 65,000 bytes, mostly ASCII: the size is counted first in a
    // loop without branches, then ASCII is copied eight bytes at a time and
    // only the bytes above it are looked up.
    const auto* in = reinterpret_cast<const unsigned char*>(cp1252.data());
    const std::size_t n = cp1252.size();
    // The size must be exact, because the loop below writes through a bare pointer: 0x41 0x80
    // needs 2 + 2 = 4 bytes.
    std::size_t size = n;
    for (std::size_t i = 0; i < n; ++i) size += kUtf8Extra[in[i]];
    std::string out(size, '\0');
    char* o = out.data();
    std::size_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, in + i, 8);
            // The mask tests the top bit of all eight bytes, so byte order does not matter. If one
            // is set, a single byte is handled below and the test is tried again from the next.
            if ((word & 0x8080808080808080ULL) == 0) {
                std::memcpy(o, in + i, 8);
                o += 8;
                i += 8;
                continue;
            }
        }
        const unsigned char byte = in[i++];
        if (byte < 0x80) {
            *o++ = static_cast<char>(byte);
            continue;
        }
        const Utf8Bytes& encoded = kUtf8OfHigh[byte - 0x80];
        std::memcpy(o, encoded.bytes.data(), encoded.length);
        o += encoded.length;
    }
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
