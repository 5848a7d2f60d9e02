#include "store/TableEncoding.h"

#include "base/Cp1252.h"
#include "base/Utf8.h"
#include "store/LearnFileFormat.h"

#include <algorithm>

namespace {

std::string utf8FromUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    const auto unitAt = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    // A last odd byte is no character and is dropped.
    const std::size_t units = bytes.size() / 2;
    for (std::size_t u = 0; u < units; ++u) {
        const char32_t unit = unitAt(2 * u);
        if (unit >= 0xD800 && unit <= 0xDBFF && u + 1 < units) {
            const char32_t next = unitAt(2 * (u + 1));
            if (next >= 0xDC00 && next <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++u;
                continue;
            }
        }
        appendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? kReplacementCharacter : unit);
    }
    return out;
}

// A text never holds a zero byte, and control characters other than tabs and
// line ends are rare in it: a form feed or another one a text of the program
// holds comes back from a table the program wrote, but a file made mostly of
// them is no text.
bool holdsBinaryControls(std::string_view utf8)
{
    if (utf8.find('\0') != std::string_view::npos) return true;
    const auto controls = std::count_if(utf8.begin(), utf8.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
    return static_cast<std::size_t>(controls) * 4 > utf8.size();
}

}  // namespace

// How the encoding is decided: a byte-order mark names it (UTF-8, or UTF-16 in
// either byte order). Without one, a file that is well-formed UTF-8 is UTF-8:
// text in code page 1252 with any letter beyond ASCII is almost never
// well-formed UTF-8 by chance, and pure ASCII reads the same either way.
// Everything else is code page 1252, where every byte is a character.
std::optional<DecodedText> decodeTableText(std::string_view bytes)
{
    DecodedText decoded;
    if (bytes.substr(0, 3) == kUtf8ByteOrderMark) {
        decoded.encoding = TextEncoding::Utf8WithBom;
        decoded.utf8 = validUtf8(bytes.substr(3));
    } else if (bytes.substr(0, 2) == "\xFF\xFE") {
        decoded.encoding = TextEncoding::Utf16Le;
        decoded.utf8 = utf8FromUtf16(bytes.substr(2), false);
    } else if (bytes.substr(0, 2) == "\xFE\xFF") {
        decoded.encoding = TextEncoding::Utf16Be;
        decoded.utf8 = utf8FromUtf16(bytes.substr(2), true);
    } else if (isValidUtf8(bytes)) {
        decoded.encoding = TextEncoding::Utf8;
        decoded.utf8 = std::string(bytes);
    } else {
        decoded.encoding = TextEncoding::Cp1252;
        decoded.utf8 = utf8FromCp1252(bytes);
    }
    if (holdsBinaryControls(decoded.utf8)) return std::nullopt;
    return decoded;
}
