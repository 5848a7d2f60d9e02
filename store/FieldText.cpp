/*
 * Turns the field texts of other programs into single-line texts, in stages that each return a new
 * string. htmlFieldText takes out sound references, tags and cloze markup, decodes entities and
 * passes the result to plainFieldText, which also serves plain texts directly. The order matters:
 * a '<' that comes from an entity must not meet the tag stage any more. The earlier stages may
 * leave surplus blanks, as plainFieldText reduces them. MediaCount is only added to, so one object
 * can gather the counts of many fields.
 */
#include "store/FieldText.h"

#include "base/AsciiText.h"
#include "base/Utf8.h"
#include "store/LearnFileFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr char32_t kNoBreakSpace = 0xA0;

// The no-break space is missing on purpose of the stages: HTML fields have it replaced in
// withEntitiesDecoded, while a plain text keeps it.
bool isBlankCharacter(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == 0x2028 || c == 0x2029;
}

bool isControlCharacter(char32_t c)
{
    return c < 0x20 || c == 0x7F;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// ---- Tags

enum class TagEffect { None, Blank, Image, Sound, SkipContent };

// Expects the name in lower case, as tagName gives it.
TagEffect effectOf(std::string_view name)
{
    static constexpr std::string_view kBlankTags[] = {"br", "div", "p",     "li", "ul", "ol",        "tr",
                                                      "td", "th",  "table", "h1", "h2", "h3",        "h4",
                                                      "h5", "h6",  "hr",    "dt", "dd", "blockquote"};
    if (name == "img") return TagEffect::Image;
    if (name == "audio" || name == "video") return TagEffect::Sound;
    if (name == "script" || name == "style") return TagEffect::SkipContent;
    // Tags not listed vanish without a blank, so "<b>Hun</b>d" stays one word, "Hund".
    for (std::string_view blank : kBlankTags)
        if (name == blank) return TagEffect::Blank;
    return TagEffect::None;
}

// The end of the tag that starts at from ('<'), past its '>', with quoted
// attribute values skipped; npos when it never closes.
std::size_t tagEnd(std::string_view html, std::size_t from)
{
    // In <a title="x>y"> the first '>' lies inside quotes and is passed over. A quote that never
    // closes gives npos as well.
    char quote = 0;
    for (std::size_t i = from + 1; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Where a tag may start: '<' before a letter, '/', '!' or '?'. Any other '<'
// is text, as browsers read it.
bool startsTag(std::string_view html, std::size_t i)
{
    // So "a < b" and "<3" stay text, and so does a '<' at the very end.
    if (i + 1 >= html.size()) return false;
    const char next = html[i + 1];
    return isAsciiLetter(next) || next == '/' || next == '!' || next == '?';
}

// The view must begin at '<'. "</Div>" and "<DIV class=x>" both give "div"; "<!DOCTYPE html>"
// gives an empty name, which has no effect beyond its removal.
std::string tagName(std::string_view tag)
{
    std::size_t i = 1;
    if (i < tag.size() && tag[i] == '/') ++i;
    std::string name;
    while (i < tag.size() && (isAsciiLetter(tag[i]) || isDigit(tag[i]))) name += lowerAscii(tag[i++]);
    return name;
}

// The position after the closing tag of name, or the end of html.
std::size_t afterClosingTag(std::string_view html, std::size_t from, std::string_view name)
{
    // Closing tags of other names are passed over: for "script", the "</b>" in "a</b>c</script>d"
    // is skipped and the position of "d" returned. Without a match the rest of the field is
    // dropped.
    for (std::size_t i = html.find("</", from); i != std::string_view::npos; i = html.find("</", i + 2)) {
        const std::size_t end = tagEnd(html, i);
        if (end == std::string_view::npos) break;
        if (tagName(html.substr(i, end - i)) == name) return end;
    }
    return html.size();
}

// Removes tags and comments; block tags leave a blank, media are counted.
std::string withoutTags(std::string_view html, MediaCount& media)
{
    std::string out;
    out.reserve(html.size());
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<' || !startsTag(html, i)) {
            out += html[i++];
            continue;
        }
        // Tested before tagEnd, which would end "<!-- a > b -->" at the first '>'. A comment that
        // never closes takes the rest with it.
        if (html.substr(i, 4) == "<!--") {
            const std::size_t close = html.find("-->", i + 4);
            i = close == std::string_view::npos ? html.size() : close + 3;
            continue;
        }
        const std::size_t end = tagEnd(html, i);
        if (end == std::string_view::npos) {
            // A tag that never closes is kept literally with everything after it: "a <b" stays "a
            // <b".
            out += html.substr(i);
            break;
        }
        const std::string_view tag = html.substr(i, end - i);
        const std::string name = tagName(tag);
        // Set before the switch, as SkipContent searches on from here and moves it further.
        i = end;
        const bool closing = tag.size() > 1 && tag[1] == '/';
        switch (effectOf(name)) {
            case TagEffect::None:
                break;
            case TagEffect::Blank:
                // Opening and closing tags both leave one: "<div>a</div><div>b</div>" becomes " a
                // b ", which plainFieldText makes "a b".
                out += ' ';
                break;
            case TagEffect::Image:
                ++media.images;
                out += ' ';
                break;
            case TagEffect::Sound:
                // The closing tag is not counted, so a pair counts once.
                if (!closing) ++media.sounds;
                out += ' ';
                break;
            case TagEffect::SkipContent:
                // A stray closing tag is just removed; searching from it would swallow text up to
                // the next one.
                if (!closing) i = afterClosingTag(html, i, name);
                break;
        }
    }
    return out;
}

// ---- Sound references and cloze markup

std::string withoutSoundReferences(std::string_view text, MediaCount& media)
{
    static constexpr std::string_view kSound = "[sound:";
    std::string out;
    std::size_t from = 0;
    // In "Hund[sound:a.mp3]x" the reference starts at 4 and closes at 16: "Hund" and a blank are
    // written, from becomes 17 and "x" follows after the loop.
    for (std::size_t at = text.find(kSound); at != std::string_view::npos; at = text.find(kSound, from)) {
        const std::size_t close = text.find(']', at);
        // Without a closing bracket the rest stays text and is not counted.
        if (close == std::string_view::npos) break;
        out += text.substr(from, at - from);
        out += ' ';
        ++media.sounds;
        from = close + 1;
    }
    out += text.substr(from);
    return out;
}

// The length of "{{c<digits>::" at i, or 0.
std::size_t clozeOpening(std::string_view text, std::size_t i)
{
    // "{{c12::" gives 7; "{{c::" has no digits and gives 0.
    if (text.substr(i, 3) != "{{c") return 0;
    std::size_t j = i + 3;
    while (j < text.size() && isDigit(text[j])) ++j;
    if (j == i + 3 || text.substr(j, 2) != "::") return 0;
    return j + 2 - i;
}

// {{c1::answer::hint}} becomes "answer", nested ones too.
std::string withoutClozeMarkup(std::string_view text)
{
    struct Open {
        std::size_t hintAt = std::string::npos;  // where the hint starts in out
    };
    // A stack with the innermost cloze last. "{{c1::a{{c2::b::h}}c::x}}" writes "ab", notes 2 as
    // the start of the inner hint, writes "h" and cuts back to "ab" at "}}"; then "c" follows, and
    // "x" is cut in the same way, leaving "abc".
    std::vector<Open> open;
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (const std::size_t opening = clozeOpening(text, i)) {
            open.push_back({});
            i += opening;
        } else if (!open.empty() && text.substr(i, 2) == "::" && open.back().hintAt == std::string::npos) {
            // Only the first "::" of a cloze starts its hint; another one in the hint is written
            // and cut with it. Outside a cloze "::" and "}}" are ordinary text.
            open.back().hintAt = out.size();
            i += 2;
        } else if (!open.empty() && text.substr(i, 2) == "}}") {
            if (open.back().hintAt != std::string::npos) out.resize(open.back().hintAt);
            open.pop_back();
            i += 2;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// ---- Entities

// The character of "&…;" at i and the length of the reference, or 0.
char32_t entityAt(std::string_view text, std::size_t i, std::size_t& length)
{
    // Keeps a lone '&' from being paired with a semicolon far behind it.
    static constexpr std::size_t kLongestReference = 32;
    const std::size_t semicolon = text.find(';', i);
    if (semicolon == std::string_view::npos || semicolon - i > kLongestReference) return 0;
    const std::string_view body = text.substr(i + 1, semicolon - i - 1);
    // Set before the reference is known to be valid, so callers may use it only when the result is
    // not 0.
    length = semicolon + 1 - i;
    if (body.size() < 2 || body[0] != '#') return htmlEntity(body);
    const bool hex = body[1] == 'x' || body[1] == 'X';
    // "&#xE4;" leaves "E4", so 14 * 16 + 4 = 228, the same character as "&#228;"; length is 6 in
    // both cases.
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    std::uint32_t value = 0;
    for (char c : digits) {
        int digit = -1;
        if (isDigit(c)) digit = c - '0';
        if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return 0;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        // Checked after every digit, which also keeps value from overflowing 32 bits however many
        // digits follow.
        if (value > 0x10FFFF) return kReplacementCharacter;
    }
    // Zero would read as "no reference" to the caller, and surrogates have no UTF-8 form.
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return kReplacementCharacter;
    return value;
}

// Written characters are not read again: "&amp;lt;" gives the text "&lt;", not "<".
std::string withEntitiesDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, 2) == "\xC2\xA0") {  // a no-break space typed as it is
            out += ' ';
            i += 2;
            continue;
        }
        std::size_t length = 0;
        const char32_t c = text[i] == '&' ? entityAt(text, i, length) : 0;
        // An unknown reference stays as typed: the '&' is copied and the rest follows byte by
        // byte.
        if (c == 0) {
            out += text[i++];
            continue;
        }
        appendUtf8(out, c == kNoBreakSpace ? U' ' : c);
        i += length;
    }
    return out;
}

// The longest prefix of at most limit bytes that ends between characters.
std::string_view cutToBytes(std::string_view text, std::size_t limit)
{
    // text[end] is the first byte left out. With limit 4, "abcä" has 5 bytes and byte 4 continues
    // the "ä", so end goes back to 3 and "abc" remains.
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && isUtf8Continuation(text[end])) --end;
    return text.substr(0, end);
}

}  // namespace

std::string plainFieldText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // A blank is written only once another character follows, which trims the end; leading blanks
    // are never pending because out is still empty.
    bool blankPending = false;
    for (std::size_t pos = 0; pos < text.size();) {
        // The loop has no step of its own and relies on decodeUtf8 to move pos on. What cannot be
        // decoded becomes the replacement character.
        const char32_t c = decodeUtf8(text, pos).value_or(kReplacementCharacter);
        // Must come before the control test, as tab and line breaks are control characters too and
        // would otherwise join two words.
        if (isBlankCharacter(c)) {
            blankPending = !out.empty();
            continue;
        }
        if (isControlCharacter(c)) continue;
        if (blankPending) out += ' ';
        blankPending = false;
        appendUtf8(out, c);
    }
    // The cut may fall right after a blank. Removing one is enough, as out never holds two in a
    // row.
    std::string_view cut = cutToBytes(out, kMaxLineBytes);
    if (!cut.empty() && cut.back() == ' ') cut.remove_suffix(1);  // cut right after a blank
    return std::string(cut);
}

std::string htmlFieldText(std::string_view html, MediaCount& media)
{
    const std::string text = withoutClozeMarkup(withoutTags(withoutSoundReferences(html, media), media));
    return plainFieldText(withEntitiesDecoded(text));
}
