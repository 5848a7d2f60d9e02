#include "store/FileConversion.h"

#include "base/ErrorTrap.h"
#include "base/TextFile.h"
#include "base/Utf8.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

std::string nameOf(const std::string& path)
{
    return validUtf8(fileNameOf(path));
}

std::string recordsText(int count)
{
    return count == 1 ? std::string("1 Datensatz") : std::to_string(count) + " Datensätze";
}

std::string rowsText(int count)
{
    return count == 1 ? std::string("1 Zeile") : std::to_string(count) + " Zeilen";
}

ConversionResult failure(std::string message)
{
    return {false, std::move(message)};
}

}  // namespace

ChosenFile readChosenBytes(std::string_view path, std::string bytes, FileRole role)
{
    ChosenFile chosen;
    if (startsWithFileHeader(bytes)) {
        chosen.contents = readLearnFileBytes(std::move(bytes), role);
        return chosen;
    }
    TableContents table = readTableBytes(bytes, hasHeaderRow(path));
    if (table.status != TableStatus::Read && !hasTableExtension(path)) {
        // Reported as a learning file that is not one, or cannot be read.
        chosen.contents = readLearnFileBytes(std::move(bytes), role);
        return chosen;
    }
    chosen.table = true;
    if (table.status == TableStatus::NotText) {
        chosen.badTable = true;
        chosen.notice = "Diese Datei ist keine lesbare Tabelle !";
        return chosen;
    }
    if (table.status == TableStatus::NoRecords) {
        chosen.badTable = true;
        chosen.notice = "Diese Tabelle enthält keine Zeile mit zwei Feldern !";
        return chosen;
    }
    chosen.rowsLeftOut = rowsLeftOut(table);
    chosen.notice = leftOutNotice(table);
    chosen.contents = learnFileContentsOf(std::move(table));
    return chosen;
}

std::string tableBytesOf(const RecordStore& store, int first, int last, FileFormat format)
{
    return format == FileFormat::Csv ? writeCsvBytes(store, first, last) : writeTsvBytes(store, first, last);
}

ConversionResult convertFile(const std::string& inPath, const std::string& outPath, const CountMasks& masks)
{
    const std::string inName = nameOf(inPath);
    const std::string outName = nameOf(outPath);
    std::string bytes;
    bool readable = true;
    withErrorTrap([&] { bytes = readFileBytes(inPath, kMaxFileBytes); }, [&] { readable = false; });
    if (!readable) return failure(inName + ": Die Datei kann nicht gelesen werden.");

    ChosenFile chosen = readChosenBytes(inPath, std::move(bytes), FileRole::Main);
    if (chosen.badTable) return failure(inName + ": " + chosen.notice);
    switch (chosen.contents.status) {
        case ReadStatus::Complete:
            break;
        case ReadStatus::WrongHeader:
            return failure(inName + ": Diese Datei ist weder eine Lernquirl-Datei noch eine Tabelle.");
        case ReadStatus::BadCount:
        case ReadStatus::Broken:
            return failure(inName + ": Falsche Datei oder Lesefehler.");
    }

    const auto store = std::make_unique<RecordStore>();
    LearnFileState file;
    takeOverLearnFile(std::move(chosen.contents), *store, file);
    const int count = store->recordCount;
    const FileFormat format = fileFormatOf(outPath);
    const std::string outBytes =
        format == FileFormat::LearnFile
            ? writeLearnFileBytes(*store, 1, count, masks, utf8Length(nameOf(outPath)), file.reservedText)
            : tableBytesOf(*store, 1, count, format);
    const std::string problem = writeFileAtomically(outPath, outBytes);
    if (!problem.empty()) return failure(outName + ": " + problem);

    return {true, "Umgewandelt: " + recordsText(count) + " nach " + outName + " geschrieben, " +
                      rowsText(chosen.rowsLeftOut) + " weggelassen."};
}
