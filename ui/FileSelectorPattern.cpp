/*
 * Works out from strings alone what a file dialog lists, presets and writes.
 * splitFileSelectorPattern yields the folder, filter and name; the other functions take such a
 * filter and turn it into wildcards or save types, and savePathFor applies a chosen type to a
 * path. They share no state.
 */
#include "ui/FileSelectorPattern.h"

#include "base/AsciiText.h"
#include "base/Utf8.h"

#include <algorithm>

namespace {

bool hasWildcard(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

std::string folderPart(std::string_view path, std::size_t split)
{
    if (split == std::string_view::npos) return {};
    // A file directly under the root needs "/" here, because an empty folder means the current
    // one.
    if (split == 0) return "/";
    return std::string(path.substr(0, split));
}

// Keeps the part from the last dot: "basis.LQC" gives "*.LQC", and a name without a dot gives
// "*.*".
std::string kindPattern(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return "*.*";
    std::string pattern(1, '*');
    pattern.append(name.substr(dot));
    return pattern;
}

// Expects lower case without the dot; any third character after "lq" counts as a learning file.
bool isKnownExtension(const std::string& extension)
{
    const bool learnFile = extension.size() == 3 && extension.compare(0, 2, "lq") == 0;
    return learnFile || extension == "tsv" || extension == "csv" || extension == "txt";
}

}  // namespace

FileSelectorRequest splitFileSelectorPattern(std::string_view pathAndPattern, std::string_view defaultName)
{
    const std::size_t split = pathAndPattern.rfind('/');
    FileSelectorRequest request;
    request.folder = folderPart(pathAndPattern, split);
    const std::string_view rest =
        split == std::string_view::npos ? pathAndPattern : pathAndPattern.substr(split + 1);

    // A path ending in "/" leaves an empty rest and so lists everything in that folder.
    if (rest.empty() || rest.front() == '.') {
        request.pattern = "*.*";
    } else if (!hasWildcard(rest)) {
        request.pattern = kindPattern(rest);
        request.fileName = std::string(rest);
        request.proposedName = true;
        // Returning here keeps the default name from replacing the proposal.
        return request;
    } else {
        request.pattern = std::string(rest);
    }
    request.fileName = std::string(utf8Prefix(defaultName, kDefaultNameLimit));
    return request;
}

std::string caseBlindWildcard(std::string_view pattern)
{
    if (pattern == "*.*") return "*";
    std::string result;
    for (char c : pattern) {
        if (!isAsciiLetter(c)) {
            result += c;
            continue;
        }
        // ASCII cases differ only in bit 0x20, so "*.LQ*" becomes "*.[lL][qQ]*", with the
        // wildcards copied unchanged.
        const char lower = static_cast<char>(c | 0x20);
        const char upper = static_cast<char>(c & ~0x20);
        result += '[';
        result += lower;
        result += upper;
        result += ']';
    }
    return result;
}

std::vector<std::string> openPatterns(std::string_view pattern)
{
    // The match is exact: "*.LQO" lists only itself.
    if (pattern != "*.LQ*") return {std::string(pattern)};
    return {"*.LQ*",    "*.csv",    "*.tsv",   "*.txt",  "*.kvtml", "*.pau",
            "*.pau.gz", "*.xml.gz", "*.cards", "*.apkg", "*.colpkg"};
}

std::vector<SaveType> saveTypesFor(std::string_view pattern, const SaveTypeNames& names)
{
    const std::string extension = extensionOf(pattern);
    std::string learnFile = ".LQO";
    // The third character must be a letter, so a wildcard there keeps .LQO, while "lqc" gives
    // .LQC.
    if (extension.size() == 3 && extension.compare(0, 2, "lq") == 0 && isAsciiLetter(extension[2]))
        learnFile = std::string(".LQ") + static_cast<char>(extension[2] & ~0x20);
    return {
        {names.learnFile + " (*" + learnFile + ")", learnFile},
        {names.tabTable + " (*.tsv)", ".tsv"},
        {names.csvTable + " (*.csv)", ".csv"},
    };
}

std::string savePathFor(std::string_view path, const SaveType& type)
{
    // With the .tsv type, "verben" becomes "verben.tsv" but "verben.csv" stays. An empty path
    // stays empty instead of becoming a bare extension.
    if (path.empty() || isKnownExtension(extensionOf(path))) return std::string(path);
    if (type.extension != ".tsv" && type.extension != ".csv") return std::string(path);
    return std::string(path) + type.extension;
}
