#include "editor/Normalise.h"

#include "base/NumberText.h"
#include "base/Utf8.h"
#include "store/RecordStore.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace {

using Field = std::string LearnRecord::*;

bool isDigit(unsigned char c)
{
    return isAsciiDigit(static_cast<char>(c));
}
bool isHexDigit(unsigned char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool isOctalDigit(unsigned char c)
{
    return c >= '0' && c <= '7';
}
bool isBinaryDigit(unsigned char c)
{
    return c == '0' || c == '1';
}
bool isBlank(unsigned char c)
{
    return c == ' ';
}
bool isSign(unsigned char c)
{
    return c == '+' || c == '-';
}
bool isExponentLetter(unsigned char c)
{
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}
bool isSmallLetter(unsigned char c)
{
    return c >= 'a' && c <= 'z';
}
bool isCapitalLetter(unsigned char c)
{
    return c >= 'A' && c <= 'Z';
}

unsigned char byteAt(const std::string& text, std::size_t pos)
{
    return pos < text.size() ? static_cast<unsigned char>(text[pos]) : '\0';
}

template <typename Predicate>
std::size_t skipWhile(const std::string& text, std::size_t pos, Predicate predicate)
{
    while (pos < text.size() && predicate(static_cast<unsigned char>(text[pos]))) ++pos;
    return pos;
}

// The end of a run of digits of the base starting at `from`, or `fallback`
// when no such digit follows: a base marker alone is no number.
template <typename Predicate>
std::size_t baseDigitsEnd(const std::string& text, std::size_t from, Predicate isBaseDigit, std::size_t fallback)
{
    const std::size_t end = skipWhile(text, from, isBaseDigit);
    return end > from ? end : fallback;
}

// "$FF", "%101", "&HFF", "&FF", "&X101", "&O17", "&Q17": the end of such a
// number starting at pos, or pos when there is none.
std::size_t basedNumberEnd(const std::string& text, std::size_t pos)
{
    switch (byteAt(text, pos)) {
        case '$':
            return baseDigitsEnd(text, pos + 1, isHexDigit, pos);
        case '%':
            return baseDigitsEnd(text, pos + 1, isBinaryDigit, pos);
        case '&':
            break;
        default:
            return pos;
    }
    switch (byteAt(text, pos + 1)) {
        case 'H':
        case 'h':
            return baseDigitsEnd(text, pos + 2, isHexDigit, pos);
        case 'X':
        case 'x':
            return baseDigitsEnd(text, pos + 2, isBinaryDigit, pos);
        case 'O':
        case 'o':
        case 'Q':
        case 'q':
            return baseDigitsEnd(text, pos + 2, isOctalDigit, pos);
        default:
            return baseDigitsEnd(text, pos + 1, isHexDigit, pos);
    }
}

// The exponent letter counts on its own; its sign only when digits follow.
std::size_t exponentEnd(const std::string& text, std::size_t pos)
{
    if (!isExponentLetter(byteAt(text, pos))) return pos;
    const std::size_t afterLetter = pos + 1;
    const std::size_t digitsFrom = isSign(byteAt(text, afterLetter)) ? afterLetter + 1 : afterLetter;
    const std::size_t digitsEnd = skipWhile(text, digitsFrom, isDigit);
    return digitsEnd > digitsFrom ? digitsEnd : afterLetter;
}

struct BaseLetterPrefix {
    std::u32string_view characters;
    std::string_view upperPrefix;
    std::string_view lowerPrefix;
};

// The accented and special initials of the editor's help block, each filed
// under its plain letter. "£" and "¿" are in the help block but have no letter.
constexpr std::array<BaseLetterPrefix, 9> kBaseLetterPrefixes{{
    {U"äÄÆáàâåªæ", "A ", "a "},
    {U"Çç¢", "C ", "c "},
    {U"Éëéèê", "E ", "e "},
    {U"ïíìî", "I ", "i "},
    {U"Ññ", "N ", "n "},
    {U"Ööóòô", "O ", "o "},
    {U"Üüúùûµ", "U ", "u "},
    {U"ÿ¥", "Y ", "y "},
    {U"ß", "Ss ", "ss "},
}};

const BaseLetterPrefix* baseLetterPrefixOf(char32_t c)
{
    for (const BaseLetterPrefix& row : kBaseLetterPrefixes) {
        if (row.characters.find(c) != std::u32string_view::npos) return &row;
    }
    return nullptr;
}

// Latin letters that code page 1252 cannot hold, each marked with the plain
// letter its canonical Unicode decomposition begins with; "." for none. Ł, ł,
// Đ and đ decompose to nothing but are written as L and D with a stroke, so
// they are filed under those. Letters that code page 1252 holds are marked
// "." too: the help block's table above is their only rule.

// U+0100..U+024F
constexpr std::string_view kLatinExtendedAB =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"  // U+0100
    "GgGgHh..IiIiIiIiI...JjKk.LlLlLl."  // U+0120
    ".LlNnNnNn...OoOoOo..RrRrRrSsSsSs"  // U+0140
    "..TtTt..UuUuUuUuUuUuWwYy.ZzZz..."  // U+0160
    "................................"  // U+0180
    "Oo.............Uu..............."  // U+01A0
    ".............AaIiOoUuUuUuUuUu.Aa"  // U+01C0
    "Aa....GgKkOoOo..j...Gg..NnAa...."  // U+01E0
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt..Hh"  // U+0200
    "......AaEeOoOoOoOoYy............"  // U+0220
    "................"                  // U+0240
    ;

// U+1E00..U+1EFF
constexpr std::string_view kLatinExtendedAdditional =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFf"  // U+1E00
    "GgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"  // U+1E20
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRr"  // U+1E40
    "SsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"  // U+1E60
    "WwWwWwWwWwXxXxYyZzZzZzhtwy......"  // U+1E80
    "AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"  // U+1EA0
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOo"  // U+1EC0
    "OoOoUuUuUuUuUuUuUuYyYyYyYy......"  // U+1EE0
    ;

std::optional<char> decomposedBaseLetter(char32_t c)
{
    const auto lookUp = [c](std::string_view table, char32_t first) -> std::optional<char> {
        if (c < first || c - first >= table.size()) return std::nullopt;
        const char letter = table[c - first];
        return letter == '.' ? std::nullopt : std::optional<char>(letter);
    };
    if (const auto letter = lookUp(kLatinExtendedAB, 0x0100)) return letter;
    return lookUp(kLatinExtendedAdditional, 0x1E00);
}

char inCase(char letter, bool upper)
{
    if (upper && isSmallLetter(static_cast<unsigned char>(letter))) return static_cast<char>(letter - 32);
    if (!upper && isCapitalLetter(static_cast<unsigned char>(letter))) return static_cast<char>(letter + 32);
    return letter;
}

void applyCaseAndPrefix(std::string& text, FieldKind kind)
{
    if (text.empty()) return;
    const auto c = static_cast<unsigned char>(text.front());
    const bool upper = kind == FieldKind::UpperInitial;
    if (upper && isSmallLetter(c)) {
        text.front() = static_cast<char>(c - 32);
        return;
    }
    if (!upper && isCapitalLetter(c)) {
        text.front() = static_cast<char>(c + 32);
        return;
    }
    std::size_t pos = 0;
    const char32_t initial = decodeUtf8(text, pos).value_or(kReplacementCharacter);
    if (const BaseLetterPrefix* row = baseLetterPrefixOf(initial)) {
        text.insert(0, upper ? row->upperPrefix : row->lowerPrefix);
    } else if (const auto letter = decomposedBaseLetter(initial)) {
        text.insert(0, {inCase(*letter, upper), ' '});
    }
}

int longestNumericPrefix(const RecordStore& store, Field field)
{
    int longest = 0;
    for (int i = 1; i <= store.recordCount; ++i) {
        longest = std::max(longest, numericPrefixLength(store.record(i).*field));
    }
    return longest;
}

// Puts the missing zeros in front of each text in one step and returns the
// longest prefix the texts have afterwards.
int padWithZeros(RecordStore& store, Field field, int length)
{
    int reached = 0;
    for (int i = 1; i <= store.recordCount; ++i) {
        std::string& text = store.record(i).*field;
        int have = numericPrefixLength(text);
        while (have < length) {
            // Zeros before a number that starts with a digit or a decimal
            // point simply lengthen it. Before anything else (a blank, a sign,
            // a base marker, an exponent letter) they change what the prefix
            // is, so it is measured again; the zeros alone reach the length
            // after a round or two.
            const unsigned char first = byteAt(text, 0);
            const bool numberGoesOn = have > 0 && (isDigit(first) || first == '.');
            text.insert(0, static_cast<std::size_t>(length - have), '0');
            have = numberGoesOn ? length : numericPrefixLength(text);
        }
        reached = std::max(reached, have);
    }
    return reached;
}

void fillWithZeros(RecordStore& store, Field field)
{
    // A zero put in front can join an exponent letter that counted for
    // nothing before ("e5" gives "0e5"), so one text may end up longer than
    // the longest prefix the pass aimed at. Padding again to that length
    // keeps the rule that a second normalisation changes nothing. Every text
    // then starts with a digit, so the second pass cannot overshoot.
    int length = longestNumericPrefix(store, field);
    for (;;) {
        const int reached = padWithZeros(store, field, length);
        if (reached == length) return;
        length = reached;
    }
}

void applyCaseAndPrefixRules(RecordStore& store, Field field, FieldKind kind)
{
    for (int i = 1; i <= store.recordCount; ++i) applyCaseAndPrefix(store.record(i).*field, kind);
}

bool isWordKind(FieldKind kind)
{
    return kind == FieldKind::UpperInitial || kind == FieldKind::LowerInitial;
}

}  // namespace

FieldKind fieldKindOf(const std::string& text)
{
    const unsigned char c = byteAt(text, 0);
    if (isSmallLetter(c)) return FieldKind::LowerInitial;
    if (isCapitalLetter(c)) return FieldKind::UpperInitial;
    if (isDigit(c)) return FieldKind::Numeric;
    return FieldKind::None;
}

void classifyFieldKinds(App& app)
{
    app.kind1 = fieldKindOf(app.store.record(1).text1);
    app.kind2 = fieldKindOf(app.store.record(1).text2);
}

int numericPrefixLength(const std::string& text)
{
    std::size_t pos = skipWhile(text, 0, isBlank);
    if (isSign(byteAt(text, pos))) ++pos;
    if (const std::size_t end = basedNumberEnd(text, pos); end > pos) return static_cast<int>(end);
    const std::size_t mantissaStart = pos;
    pos = skipWhile(text, pos, isDigit);
    if (byteAt(text, pos) == '.') pos = skipWhile(text, pos + 1, isDigit);
    if (pos == mantissaStart) return 0;  // neither a digit nor a decimal point
    return static_cast<int>(exponentEnd(text, pos));
}

void normaliseForSorting(RecordStore& store, FieldKind kind1, FieldKind kind2)
{
    if (kind1 == FieldKind::Numeric) fillWithZeros(store, &LearnRecord::text1);
    if (kind2 == FieldKind::Numeric) fillWithZeros(store, &LearnRecord::text2);
    if (isWordKind(kind1)) applyCaseAndPrefixRules(store, &LearnRecord::text1, kind1);
    if (isWordKind(kind2)) applyCaseAndPrefixRules(store, &LearnRecord::text2, kind2);
}

void normaliseForSorting(App& app)
{
    normaliseForSorting(app.store, app.kind1, app.kind2);
}
