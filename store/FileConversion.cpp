#include "store/FileConversion.h"

#include "ui/Cp1252.h"
#include "ui/ErrorTrap.h"
#include "ui/TextFile.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

void convertToInternalTexts(LearnFileContents& contents)
{
    if (contents.definition1) contents.definition1 = internalText(*contents.definition1);
    if (contents.definition2) contents.definition2 = internalText(*contents.definition2);
    for (RecordTexts& texts : contents.records) {
        texts.text1 = internalText(texts.text1);
        texts.text2 = internalText(texts.text2);
    }
}

std::string nameOf(const std::string& path)
{
    const auto cut = path.find_last_of('/');
    return utf8FromCp1252(cut == std::string::npos ? path : path.substr(cut + 1));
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

std::string internalText(std::string_view utf8)
{
    return cp1252FromUtf8(utf8);
}

std::string tableText(std::string_view internal)
{
    return utf8FromCp1252(internal);
}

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
    convertToInternalTexts(chosen.contents);
    return chosen;
}

std::string tableBytesOf(const RecordStore& store, int first, int last, FileFormat format)
{
    const auto converted = std::make_unique<RecordStore>();
    converted->definition1 = tableText(store.definition1);
    converted->definition2 = tableText(store.definition2);
    first = std::max(first, 1);
    last = std::min(last, kMaxRecords);
    for (int number = first; number <= last; ++number) {
        converted->record(number).text1 = tableText(store.record(number).text1);
        converted->record(number).text2 = tableText(store.record(number).text2);
    }
    return format == FileFormat::Csv ? writeCsvBytes(*converted, first, last)
                                     : writeTsvBytes(*converted, first, last);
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
            ? writeLearnFileBytes(*store, 1, count, masks, outPath.substr(outPath.find_last_of("/\\") + 1).size(),
                                  file.reservedText)
            : tableBytesOf(*store, 1, count, format);
    const std::string problem = writeFileAtomically(outPath, outBytes);
    if (!problem.empty()) return failure(outName + ": " + utf8FromCp1252(problem));

    return {true, "Umgewandelt: " + recordsText(count) + " nach " + outName + " geschrieben, " +
                      rowsText(chosen.rowsLeftOut) + " weggelassen."};
}
