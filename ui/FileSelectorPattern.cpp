#include "ui/FileSelectorPattern.h"

namespace {

bool hasWildcard(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

std::string folderPart(std::string_view path, std::size_t split)
{
    if (split == std::string_view::npos) return {};
    if (split == 0) return "/";
    return std::string(path.substr(0, split));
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
    const std::size_t split = pathAndPattern.rfind('/');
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
    request.fileName = std::string(defaultName.substr(0, kDefaultNameLimit));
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
