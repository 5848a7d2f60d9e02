#include "ui/FileSelectorPattern.h"

#include "ui/Utf8.h"

#include <algorithm>

namespace {

bool hasWildcard(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

std::string folderPart(std::string_view path, std::size_t split)
{
    // A drive letter means nothing on this system: such a pattern starts in the current folder.
    if (split == std::string_view::npos || path[split] == ':') return {};
    std::string folder(path.substr(0, split));
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (folder.empty()) return "/";
    return folder;
}

std::string kindPattern(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return "*.*";
    std::string pattern(1, '*');
    pattern.append(name.substr(dot));
    return pattern;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

FileSelectorRequest splitFileSelectorPattern(std::string_view pathAndPattern, std::string_view defaultName)
{
    const std::size_t split = pathAndPattern.find_last_of("/\\:");
    FileSelectorRequest request;
    request.folder = folderPart(pathAndPattern, split);
    const std::string_view rest =
        split == std::string_view::npos ? pathAndPattern : pathAndPattern.substr(split + 1);

    if (rest.empty() || rest.front() == '.') {
        request.pattern = "*.*";
    } else if (!hasWildcard(rest)) {
        request.pattern = kindPattern(rest);
        request.fileName = std::string(rest);
        request.proposedName = true;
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
        const char lower = static_cast<char>(c | 0x20);
        const char upper = static_cast<char>(c & ~0x20);
        result += '[';
        result += lower;
        result += upper;
        result += ']';
    }
    return result;
}
