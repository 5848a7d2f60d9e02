/*
 * Splits paths by character position alone, without asking the file system. Reading and replacing
 * an extension share one helper, so they agree on what counts as one.
 */
#include "base/FileName.h"

#include "base/AsciiText.h"

namespace {

std::size_t nameStart(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// Where the extension's dot stands, or npos: a dot that starts the name is none.
std::size_t extensionDot(std::string_view path)
{
    const std::size_t start = nameStart(path);
    const std::size_t dot = path.rfind('.');
    // In "a.b/c" the last dot is at 1 but the name starts at 4, so a folder's dot is refused.
    return dot != std::string_view::npos && dot > start ? dot : std::string_view::npos;
}

}  // namespace

std::string fileNameOf(const std::string& path)
{
    return path.substr(nameStart(path));
}

std::string extensionOf(std::string_view path)
{
    const std::size_t dot = extensionDot(path);
    return dot == std::string_view::npos ? std::string() : lowerAscii(path.substr(dot + 1));
}

std::string withExtension(std::string_view path, std::string_view extension)
{
    if (path.empty()) return {};
    // Without an extension, npos shrinks to the path's size and the whole path stays.
    std::string result(path.substr(0, std::min(extensionDot(path), path.size())));
    result.append(extension);
    return result;
}
