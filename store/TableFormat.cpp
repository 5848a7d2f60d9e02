/*
 * Tells from a path's extension how a table is read and saved, and from the first bytes whether
 * the content is a learning file after all.
 */
#include "store/TableFormat.h"

#include "base/FileName.h"
#include "store/LearnFileFormat.h"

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
    return withExtension(path, ".LQO");
}

bool startsWithFileHeader(std::string_view bytes)
{
    if (bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    const std::size_t end = bytes.find_first_of(",\r\n");
    // With no comma or line end, the whole input is the item.
    std::string_view item = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end);
    // The size check keeps a lone quote from counting as both opening and closing one.
    if (item.size() >= 2 && item.front() == '"' && item.back() == '"') item = item.substr(1, item.size() - 2);
    return item == kFileHeader;
}
