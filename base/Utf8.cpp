/*
 * Encodes and decodes UTF-8, and builds checking, repair, counting, cutting and case folding of
 * texts around that. The decoder moves its position on at every call, failed or not, which the
 * loops over whole texts need to end. Counting and cutting don't decode: they only tell
 * continuation bytes from the rest.
 */
#include "base/Utf8.h"

// Surrogates and values above U+10FFFF are not refused here, so the caller has to pass a real code
// point.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: its top four bits, then two groups of six.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// pos must lie inside the text. A failure moves it by one byte only, so a good character right
// behind a broken sequence is still found.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t extra = 0;
    char32_t cp = 0;
    char32_t smallest = 0;
    // C0 and C1 could only start overlong forms of ASCII, so they fall through to the failure
    // below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        smallest = 0x10000;
    } else {
        ++pos;
        return std::nullopt;
    }
    if (text.size() - pos <= extra) {
        ++pos;
        return std::nullopt;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto byte = static_cast<unsigned char>(text[pos + k]);
        if (!isUtf8Continuation(static_cast<char>(byte))) {
            ++pos;
            return std::nullopt;
        }
        cp = (cp << 6) | (byte & 0x3F);
    }
    // E0 80 80 decodes to 0, below the 0x800 that three bytes must reach; ED A0 80 gives the
    // surrogate D800.
    if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return std::nullopt;
    }
    pos += extra + 1;
    return cp;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        // ASCII runs are by far the most common; skip them without decoding.
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        if (!decodeUtf8(text, pos)) return false;
    }
    return true;
}

std::string validUtf8(std::string_view bytes)
{
    if (isValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    // The bytes E2 82 41 give two replacement characters and then "A".
    for (std::size_t pos = 0; pos < bytes.size();)
        appendUtf8(out, decodeUtf8(bytes, pos).value_or(kReplacementCharacter));
    return out;
}

std::size_t utf8Length(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        if (!isUtf8Continuation(c)) ++count;
    return count;
}

std::string_view utf8Prefix(std::string_view text, std::size_t maxChars)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (isUtf8Continuation(text[pos])) continue;
        // Checked only at the start of the next character, so the last one kept has all its bytes.
        if (count == maxChars) return text.substr(0, pos);
        ++count;
    }
    return text;
}

std::string_view utf8BytePrefix(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte dropped; while it is a continuation byte, the cut would split a
    // character. "€" cut to 2 bytes becomes empty.
    std::size_t end = maxBytes;
    while (end > 0 && isUtf8Continuation(text[end])) --end;
    return text.substr(0, end);
}

std::string_view withoutLastCharacter(std::string_view text)
{
    // The loop stops just behind the last character's lead byte, which the final step takes off
    // too.
    std::size_t end = text.size();
    while (end > 0 && isUtf8Continuation(text[end - 1])) --end;
    return text.substr(0, end > 0 ? end - 1 : 0);
}

// Maps one code point to one, so "ß" stays as it is and never becomes "ss".
char32_t foldedCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0xC0) return c;
    // À..Þ, leaving out the multiplication sign.
    if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
    // Latin Extended-A pairs capitals and small letters, mostly capital first;
    // ı (U+0131) and the letters with the pairs shifted by one are left alone.
    if (c >= 0x100 && c <= 0x137 && c != 0x130 && c % 2 == 0) return c + 1;
    // The capitals are odd in this stretch: U+0141 becomes U+0142.
    if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
    if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
    // The small letter of Ÿ lies back in Latin-1, outside the pairs.
    if (c == 0x178) return 0xFF;
    if ((c == 0x179 || c == 0x17B || c == 0x17D)) return c + 1;
    // Greek and Cyrillic capitals.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    // U+0401 becomes U+0451.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}
