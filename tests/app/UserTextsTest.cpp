// Every text the user reads is a number in the text tables, so there is one
// place to read them all and, one day, to translate them. The program's
// sources are read as they stand: a string literal outside the tables that
// looks German fails, unless the list below says why it is no user text.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The program's folders; a folder that does not exist yet is passed over.
const std::array<const char*, 10> kProgramFolders = {"app",  "core", "ui",    "ui/qt",  "store",
                                                     "base", "quiz", "learn", "editor", "progress"};
// Compared with the path relative to the source root, written with forward slashes.
const char* const kTextTables = "core/TextTables.cpp";

// An allowance holds for one literal in one file. The reason is there for the reader; matching
// uses only the other two fields.
struct Allowed {
    const char* file;
    const char* literal;
    const char* why;
};
const Allowed kAllowed[] = {
    {"editor/Normalise.cpp", "äÄÆáàâåªæ", "letters the editor files under a plain initial"},
    {"editor/Normalise.cpp", "Ööóòô", "letters the editor files under a plain initial"},
    {"editor/Normalise.cpp", "Üüúùûµ", "letters the editor files under a plain initial"},
    {"editor/Normalise.cpp", "ß", "letters the editor files under a plain initial"},
};

// Words that mark a text as German and hardly occur in the program's English
// identifiers, paths and format keys.
const std::set<std::string> kGermanWords = {
    "abbruch",   "aus",     "bitte",  "braucht", "das",         "datei",       "dateien",     "datensatz",
    "der",       "drucken", "ein",    "eine",    "einen",       "ende",        "feld",        "fehler",
    "gibt",      "ist",     "kann",   "kein",    "keine",       "laden",       "mit",         "nach",
    "nein",      "neue",    "nicht",  "oder",    "programm",    "schon",       "sie",         "soll",
    "speichern", "tabelle", "und",    "von",     "weiter",      "wird",        "wurde",       "wurden",
    "zeigt",     "zeile",   "zeilen", "zu",      "geschrieben", "weggelassen", "umgewandelt",
};

// The line is the one on which the literal begins, also when a raw string runs over several lines.
struct Literal {
    int line = 0;
    std::string text;  // as written between the quotes, escapes kept
};

// The string literals of a C++ source, comments and #include lines passed over.
std::vector<Literal> stringLiterals(std::string_view source)
{
    // One pass from left to right: each round takes one token at i, or a single character when
    // nothing special starts there, and moves i behind it. Comments and character literals must be
    // consumed whole, since a quote inside them would otherwise open a string that is not there.
    std::vector<Literal> found;
    int line = 1;
    std::size_t i = 0;
    const auto lineOf = [&](std::size_t from, std::size_t to) {
        line += static_cast<int>(std::count(source.begin() + static_cast<std::ptrdiff_t>(from),
                                            source.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
    };
    while (i < source.size()) {
        const char c = source[i];
        const std::string_view rest = source.substr(i);
        const bool lineStart = i == 0 || source[i - 1] == '\n';
        std::size_t end = i + 1;
        // The end is the newline itself, not the character after it, so the next round counts it
        // and the line after it is still seen as a line start. Skipping the #include lines keeps a
        // path such as "ui/Datei.h" from counting as text.
        if (rest.starts_with("//") || (lineStart && rest.starts_with("#include"))) {
            end = std::min(source.find('\n', i), source.size());
        } else if (rest.starts_with("/*")) {
            // For a comment that is never closed, find gives npos; the minimum then turns into the
            // end of the source.
            end = std::min(source.find("*/", i + 2), source.size() - 2) + 2;
        } else if (rest.starts_with("R\"") &&
                   (i == 0 || !std::isalnum(static_cast<unsigned char>(source[i - 1])))) {
            // The closing mark is built from the delimiter. In R"x(Ende)x" the part between the
            // quote and the bracket is "x", so the search is for )x" and the text is "Ende".
            // Quotes inside the raw text therefore do not end it.
            const std::size_t open = source.find('(', i);
            std::string close(1, ')');
            close.append(source.substr(i + 2, open - i - 2)).push_back('"');
            const std::size_t stop = source.find(close, open);
            found.push_back({line, std::string(source.substr(open + 1, stop - open - 1))});
            end = stop + close.size();
        } else if (c == '"') {
            std::string text;
            std::size_t j = i + 1;
            for (; j < source.size() && source[j] != '"'; ++j) {
                // Takes the backslash along with the character after it, so an escaped quote does
                // not end the literal.
                if (source[j] == '\\' && j + 1 < source.size()) text += source[j++];
                text += source[j];
            }
            found.push_back({line, text});
            end = j + 1;
        } else if (c == '\'' && !(i > 0 && std::isalnum(static_cast<unsigned char>(source[i - 1])))) {
            // A character literal; a quote after a digit separates digits.
            std::size_t j = i + 1;
            while (j < source.size() && source[j] != '\'') j += source[j] == '\\' ? 2 : 1;
            end = j + 1;
        }
        // Counted only after the literal was stored, so that it keeps its starting line. An
        // unterminated literal can put end beyond the source, hence the minimum.
        lineOf(i, std::min(end, source.size()));
        i = end;
    }
    return found;
}

bool looksGerman(const std::string& text)
{
    // Literals keep their escapes, so an umlaut written as UTF-8 bytes stands there as the
    // characters \xC3\xA4 and the search for the letter itself misses it. The second bytes are
    // those of ä, ö, ü, Ä, Ö, Ü and ß, in either case of the hex digits.
    static const std::regex umlautEscape(R"(\\x[cC]3\\x([aA]4|[bB]6|[bB][cC]|84|96|9[cC]|9[fF]))");
    for (const char* letter : {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß"})
        if (text.find(letter) != std::string::npos) return true;
    if (std::regex_search(text, umlautEscape)) return true;
    std::string word;
    // The added space closes the last word. Only whole words count: "Tabelle" is found in lower
    // case, while "#separator:tab" splits into "separator" and "tab", and neither is listed.
    for (const char c : text + ' ') {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            continue;
        }
        if (kGermanWords.count(word)) return true;
        word.clear();
    }
    return false;
}

bool allowed(const std::string& file, const std::string& literal)
{
    return std::any_of(std::begin(kAllowed), std::end(kAllowed),
                       [&](const Allowed& a) { return file == a.file && literal == a.literal; });
}

}  // namespace

TEST(UserTexts, TheScanFindsGermanLiteralsAndOnlyThose)
{
    // Each line holds a trap: quotes in comments, an include path, adjacent literals that count as
    // two, a raw string, a digit separator and a quote as a character.
    const std::string source =
        "// \"Kommentar: die Datei ist egal\"\n"
        "#include \"ui/Datei.h\"\n"
        "/* \"Datei nicht gefunden\" */ auto a = \"Datei nicht gefunden\";\n"
        "auto b = \"Oberfl\\xC3\\xA4\" \"che\"; auto c = R\"x(Ende)x\"; auto d = 1'000; auto e = '\"';\n"
        "auto f = \"#separator:tab\"; auto g = \"Tabelle\";\n";
    std::vector<std::string> german;
    std::vector<int> lines;
    for (const Literal& literal : stringLiterals(source)) {
        if (!looksGerman(literal.text)) continue;
        german.push_back(literal.text);
        lines.push_back(literal.line);
    }
    EXPECT_EQ(german, (std::vector<std::string>{"Datei nicht gefunden", "Oberfl\\xC3\\xA4", "Ende", "Tabelle"}));
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 4, 5}));
}

TEST(UserTexts, GermanTextsStandOnlyInTheTextTables)
{
    const fs::path root = LERNQUIRL_SOURCE_DIR;
    int filesRead = 0;
    std::set<std::string> allowanceUsed;
    for (const char* folder : kProgramFolders) {
        if (!fs::is_directory(root / folder)) continue;
        // The iterator does not descend into subfolders, which is why "ui/qt" has an entry of its
        // own.
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            if (relative == kTextTables) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            ++filesRead;
            for (const Literal& literal : stringLiterals(bytes.str())) {
                if (!looksGerman(literal.text)) continue;
                if (allowed(relative, literal.text)) {
                    allowanceUsed.insert(relative + ':' + literal.text);
                    continue;
                }
                // Does not stop the test, so one run lists every misplaced text.
                ADD_FAILURE() << relative << ':' << literal.line << ": \"" << literal.text
                              << "\" belongs in the text tables";
            }
        }
    }
    // Missing folders are skipped silently, so without this count a wrong root would pass with
    // nothing read.
    EXPECT_GT(filesRead, 50) << "the source tree was not found at " << LERNQUIRL_SOURCE_DIR;
    // An allowance nobody needs any more would hide the next text written there.
    for (const Allowed& a : kAllowed)
        EXPECT_TRUE(allowanceUsed.count(std::string(a.file) + ':' + a.literal)) << a.file << ": " << a.literal;
}
