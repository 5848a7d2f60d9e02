#include "store/TableFormat.h"

#include "base/AsciiText.h"
#include "base/TextFile.h"
#include "store/LearnFileFormat.h"

namespace {

// The extension of the file name part of path, lower case, without the dot.
std::string extensionOf(std::string_view path)
{
    const std::string name = fileNameOf(std::string(path));
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    return lowerAscii(std::string_view(name).substr(dot + 1));
}

}  // namespace

bool hasTableExtension(std::string_view path)
{
    const std::string extension = extensionOf(path);
    return extension == "csv" || extension == "tsv" || extension == "txt";
}

bool hasHeaderRow(std::string_view path)
{
    return extensionOf(path) == "csv";
}

FileFormat fileFormatOf(std::string_view path)
{
    const std::string extension = extensionOf(path);
    if (extension == "tsv" || extension == "txt") return FileFormat::Tsv;
    if (extension == "csv") return FileFormat::Csv;
    return FileFormat::LearnFile;
}

std::string learnFileNameFor(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
    return std::string(path.substr(0, hasExtension ? dot : path.size())) + ".LQO";
}

bool startsWithFileHeader(std::string_view bytes)
{
    if (bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    const std::size_t end = bytes.find_first_of(",\r\n");
    std::string_view item = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end);
    if (item.size() >= 2 && item.front() == '"' && item.back() == '"') item = item.substr(1, item.size() - 2);
    return item == kFileHeader;
}
