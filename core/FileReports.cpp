#include "core/FileReports.h"

#include "base/ErrorTrap.h"
#include "base/Utf8.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace {

constexpr int kMessageField1 = 77;
constexpr int kMessageField2 = 78;

std::string nameOf(const std::string& path)
{
    return validUtf8(fileNameOf(path));
}

// "1 Zeile" or "5 Zeilen": the one form has no number to fill in.
std::string countText(const TextTables& texts, int count, Text one, Text many)
{
    return count == 1 ? texts.text(one) : fillIn(texts.text(many), {std::to_string(count)});
}

void nameUnnamedFields(const TextTables& texts, ChosenFile& chosen)
{
    if (!chosen.table) return;
    auto& one = chosen.contents.definition1;
    auto& two = chosen.contents.definition2;
    if (!one || one->empty()) one = texts.message(kMessageField1);
    if (!two || two->empty()) two = texts.message(kMessageField2);
}

// No file of either kind can be this large; the size is looked at before
// anything is read.
bool isTooLarge(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return !error && size > kMaxFileBytes;
}

ConversionResult failure(const TextTables& texts, Text text, const std::string& name,
                         const std::string& problem = {})
{
    // One line on the console: the lines an alert box would show run on.
    std::string message = fillIn(texts.text(text), {name, problem});
    std::replace(message.begin(), message.end(), '|', ' ');
    return {false, message};
}

}  // namespace

std::string writeProblemText(const TextTables& texts, WriteProblem problem)
{
    switch (problem) {
        case WriteProblem::None:
            return {};
        case WriteProblem::LinkLeadsNowhere:
            return texts.text(Text::WriteLinkLeadsNowhere);
        case WriteProblem::ReadOnly:
            return texts.text(Text::WriteReadOnly);
        case WriteProblem::CannotCreate:
            return texts.text(Text::WriteCannotCreate);
        case WriteProblem::NoSpace:
            return texts.text(Text::WriteNoSpace);
        case WriteProblem::Incomplete:
            return texts.text(Text::WriteIncomplete);
        case WriteProblem::CannotRename:
            return texts.text(Text::WriteCannotRename);
    }
    return texts.text(Text::WriteIncomplete);
}

std::string leftOutNotice(const TextTables& texts, int rowsOverLimit, int oneFieldRows)
{
    std::string notice;
    if (rowsOverLimit > 0) {
        notice += fillIn(texts.text(Text::TableRowsOverLimit), {std::to_string(kMaxRecords)});
        notice += countText(texts, rowsOverLimit, Text::TableOneRowBeyond, Text::TableRowsBeyond);
    }
    if (oneFieldRows > 0) {
        if (!notice.empty()) notice += '|';
        notice += countText(texts, oneFieldRows, Text::TableOneOneFieldRow, Text::TableOneFieldRows);
    }
    return notice;
}

std::string tableNotice(const TextTables& texts, const ChosenFile& chosen)
{
    if (!chosen.table) return {};
    if (chosen.tableStatus == TableStatus::NotText) return texts.text(Text::TableNotText);
    if (chosen.tableStatus == TableStatus::NoRecords) return texts.text(Text::TableWithoutRecords);
    return leftOutNotice(texts, chosen.rowsOverLimit, chosen.oneFieldRows);
}

std::string tooLargeText(const TextTables& texts)
{
    // In megabytes of a million bytes with one decimal, as file managers show sizes.
    const std::size_t tenths = (kMaxFileBytes + 50'000) / 100'000;
    return fillIn(texts.text(Text::FileTooLarge),
                  {std::to_string(tenths / 10) + ',' + std::to_string(tenths % 10)});
}

ChosenFile readChosenFile(const TextTables& texts, const std::string& path, FileRole role)
{
    ChosenFile chosen;
    if (isTooLarge(path)) {
        chosen.tooLarge = true;
        chosen.contents.status = ReadStatus::Broken;
        return chosen;
    }
    withErrorTrap([&] { chosen = readChosenBytes(path, readFileBytes(path, kMaxFileBytes), role); },
                  [&] { chosen.contents.status = ReadStatus::Broken; });
    nameUnnamedFields(texts, chosen);
    return chosen;
}

ConversionResult convertFile(const std::string& inPath, const std::string& outPath, const CountMasks& masks)
{
    TextTables texts;
    fillTexts(texts);
    const std::string inName = nameOf(inPath);
    const std::string outName = nameOf(outPath);
    if (isTooLarge(inPath)) return failure(texts, Text::ConvertProblem, inName, tooLargeText(texts));
    std::string bytes;
    bool readable = true;
    withErrorTrap([&] { bytes = readFileBytes(inPath, kMaxFileBytes); }, [&] { readable = false; });
    if (!readable) return failure(texts, Text::ConvertUnreadable, inName);

    ChosenFile chosen = readChosenBytes(inPath, std::move(bytes), FileRole::Main);
    if (chosen.badTable) return failure(texts, Text::ConvertProblem, inName, tableNotice(texts, chosen));
    switch (chosen.contents.status) {
        case ReadStatus::Complete:
            break;
        case ReadStatus::WrongHeader:
            return failure(texts, Text::ConvertNeitherKind, inName);
        case ReadStatus::BadCount:
        case ReadStatus::Broken:
            return failure(texts, Text::ConvertBroken, inName);
    }
    nameUnnamedFields(texts, chosen);

    const auto store = std::make_unique<RecordStore>();
    LearnFileState file;
    takeOverLearnFile(std::move(chosen.contents), *store, file);
    const int count = store->recordCount;
    const FileFormat format = fileFormatOf(outPath);
    const std::string outBytes =
        format == FileFormat::LearnFile
            ? writeLearnFileBytes(*store, 1, count, masks, utf8Length(nameOf(outPath)), file.reservedText)
            : tableBytesOf(*store, 1, count, format);
    const WriteProblem problem = writeFileAtomically(outPath, outBytes);
    if (problem != WriteProblem::None)
        return failure(texts, Text::ConvertProblem, outName, writeProblemText(texts, problem));

    const int rowsLeft = chosen.rowsOverLimit + chosen.oneFieldRows;
    return {true, fillIn(texts.text(Text::ConvertDone),
                         {countText(texts, count, Text::OneRecord, Text::Records), outName,
                          countText(texts, rowsLeft, Text::OneRow, Text::Rows)})};
}
