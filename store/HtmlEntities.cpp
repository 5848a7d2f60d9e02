// The named character references that word lists use: those of HTML 4
// (Latin-1, typography, Greek letters, a few symbols). Names outside this
// table stay as they are written.

#include "store/FieldText.h"

#include <array>
#include <string_view>

namespace {

// Code points 160 to 255, in order.
constexpr std::array<std::string_view, 96> kLatin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

// Greek capitals from U+0391 and small letters from U+03B1; U+03A2 is no letter.
constexpr std::array<std::string_view, 25> kGreekNames = {
    "alpha", "beta",   "gamma",   "delta", "epsilon", "zeta",    "eta",   "theta", "iota",
    "kappa", "lambda", "mu",      "nu",    "xi",      "omicron", "pi",    "rho",   "sigmaf",
    "sigma", "tau",    "upsilon", "phi",   "chi",     "psi",     "omega",
};

// One row of kOtherEntities, for characters that form no unbroken run an index could give.
struct Entity {
    // Case counts: "dagger" is 8224 and "Dagger" is 8225.
    std::string_view name;
    char32_t character;
};

// Searched from front to back, so the order of the rows changes no result as long as the names
// stay unique. The size is written out and has to grow with the table: one row too many for it
// does not compile.
constexpr std::array<Entity, 48> kOtherEntities = {{
    {"quot", 34},     {"amp", 38},      {"apos", 39},     {"lt", 60},       {"gt", 62},       {"OElig", 338},
    {"oelig", 339},   {"Scaron", 352},  {"scaron", 353},  {"Yuml", 376},    {"fnof", 402},    {"circ", 710},
    {"tilde", 732},   {"ensp", 8194},   {"emsp", 8195},   {"thinsp", 8201}, {"zwnj", 8204},   {"zwj", 8205},
    {"lrm", 8206},    {"rlm", 8207},    {"ndash", 8211},  {"mdash", 8212},  {"lsquo", 8216},  {"rsquo", 8217},
    {"sbquo", 8218},  {"ldquo", 8220},  {"rdquo", 8221},  {"bdquo", 8222},  {"dagger", 8224}, {"Dagger", 8225},
    {"bull", 8226},   {"hellip", 8230}, {"permil", 8240}, {"prime", 8242},  {"Prime", 8243},  {"lsaquo", 8249},
    {"rsaquo", 8250}, {"euro", 8364},   {"trade", 8482},  {"larr", 8592},   {"rarr", 8594},   {"harr", 8596},
    {"minus", 8722},  {"infin", 8734},  {"asymp", 8776},  {"ne", 8800},     {"le", 8804},     {"ge", 8805},
}};

// The Greek letter of a name: a capital when its first letter is one.
char32_t greekLetter(std::string_view name)
{
    // name[0] below needs at least one character; 0 is the answer for "no such letter".
    if (name.empty()) return 0;
    const bool capital = name[0] >= 'A' && name[0] <= 'Z';
    for (std::size_t i = 0; i < kGreekNames.size(); ++i) {
        const std::string_view small = kGreekNames[i];
        // All after the first letter must agree exactly, so "ALPHA" finds nothing. "zeta" passes
        // this test at "beta" but fails on the first letter there, and goes on to index 5, which
        // gives 0x3B6.
        if (name.size() != small.size() || name.substr(1) != small.substr(1)) continue;
        if (name[0] == small[0]) return 0x3B1 + static_cast<char32_t>(i);
        // "Sigma" is index 18 and gives 0x3A3. The final sigma at index 17 has no capital: without
        // the exclusion "Sigmaf" would give 0x3A2.
        if (capital && name[0] == small[0] - 'a' + 'A' && small != "sigmaf")
            return 0x391 + static_cast<char32_t>(i);
    }
    return 0;
}

}  // namespace

// The tables are tried in turn, and 0 means that none knows the name, so a caller must test for it
// before using the result as a character.
char32_t htmlEntity(std::string_view name)
{
    // "copy" stands at index 9 and gives 169; a name moved or left out would shift the characters
    // of those after it.
    for (std::size_t i = 0; i < kLatin1Names.size(); ++i)
        if (kLatin1Names[i] == name) return 160 + static_cast<char32_t>(i);
    for (const Entity& entity : kOtherEntities)
        if (entity.name == name) return entity.character;
    return greekLetter(name);
}
