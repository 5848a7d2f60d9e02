/*
 * Words the outcome of reading, writing and converting learning files, tables and word lists,
 * using texts filled in from TextTables. readChosenFile and convertFile both try a path as a
 * package first and then fall back to an ordinary read, which gives a ChosenFile whose status,
 * flags and counts the notice functions put into words. In those notices '|' separates lines,
 * while convertFile turns it into a space because its result is one console line. Nothing is kept
 * between calls: the tables and the ChosenFile are passed in, except that convertFile fills tables
 * of its own.
 */
#include "core/FileReports.h"

#include "base/ErrorTrap.h"
#include "base/FileStamp.h"
#include "base/TextFile.h"
#include "base/Utf8.h"
#include "store/WordList.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

namespace {

// Indices of the messages that stand in as field names when a table or word list brings none.
constexpr int kMessageField1 = 77;
constexpr int kMessageField2 = 78;

std::string nameOf(const std::string& path)
{
    // A file name on disk can be any bytes, so it is made valid UTF-8 before it goes into a
    // message.
    return validUtf8(fileNameOf(path));
}

// "1 Zeile" or "5 Zeilen": the one form has no number to fill in.
std::string countText(const TextTables& texts, int count, Text one, Text many)
{
    // Zero takes the many form too, so a count of 0 still shows its number.
    return count == 1 ? texts.text(one) : fillIn(texts.text(many), {std::to_string(count)});
}

// Must run while chosen still holds its contents, before they are moved into a store. A missing
// name and an empty one are treated alike.
void nameUnnamedFields(const TextTables& texts, ChosenFile& chosen)
{
    // A learning file keeps its definitions as read, even empty ones.
    if (!chosen.table && !chosen.wordList) return;
    auto& one = chosen.contents.definition1;
    auto& two = chosen.contents.definition2;
    if (!one || one->empty()) one = texts.message(kMessageField1);
    if (!two || two->empty()) two = texts.message(kMessageField2);
}

// No file of either kind can be this large; the size is looked at before
// anything is read.
bool isTooLarge(const std::string& path)
{
    // With an error_code a failure does not throw. A size that cannot be told counts as not too
    // large, so a missing file goes on to the read, which reports it as unreadable or broken.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return !error && size > kMaxFileBytes;
}

std::string kindName(const TextTables& texts, WordListKind kind)
{
    switch (kind) {
        case WordListKind::Kvtml:
            return texts.text(Text::WordListKvtml);
        case WordListKind::Pauker:
            return texts.text(Text::WordListPauker);
        case WordListKind::Mnemosyne:
            return texts.text(Text::WordListMnemosyne);
        case WordListKind::Anki:
            return texts.text(Text::WordListAnki);
    }
    return texts.text(Text::WordListKvtml);
}

std::string refusedWordListText(const TextTables& texts, const ChosenFile& chosen)
{
    const std::string kind = kindName(texts, chosen.wordListKind);
    switch (chosen.wordListStatus) {
        case WordListStatus::Read:
            return {};
        case WordListStatus::NoRecords:
            return fillIn(texts.text(Text::WordListWithoutRecords), {kind});
        case WordListStatus::Broken:
            return fillIn(texts.text(Text::WordListBroken), {kind});
        case WordListStatus::UnknownXml:
            return texts.text(Text::WordListUnknownXml);
        case WordListStatus::WrongEncoding:
            return fillIn(texts.text(Text::WordListWrongEncoding), {kind});
        case WordListStatus::Entities:
            return fillIn(texts.text(Text::WordListEntities), {kind});
        case WordListStatus::TooLarge:
            // Shifting by 20 divides by 1,048,576, so the limit is told in whole binary megabytes,
            // rounded down: 67,108,864 bytes would read as 64.
            return fillIn(texts.text(Text::WordListTooLarge), {kind, std::to_string(kMaxUnpackedBytes >> 20)});
        case WordListStatus::UnsafePaths:
            return fillIn(texts.text(Text::WordListUnsafePaths), {kind});
    }
    return fillIn(texts.text(Text::WordListBroken), {kind});
}

// What a word list's texts lost besides whole entries, one line each.
std::string mediaLeftOut(const TextTables& texts, const ChosenFile& chosen)
{
    std::string lines;
    auto add = [&lines](const std::string& line) {
        if (!lines.empty()) lines += '|';
        lines += line;
    };
    if (chosen.soundsLeftOut > 0)
        add(countText(texts, chosen.soundsLeftOut, Text::WordListOneSound, Text::WordListSounds));
    if (chosen.imagesLeftOut > 0)
        add(countText(texts, chosen.imagesLeftOut, Text::WordListOneImage, Text::WordListImages));
    return lines;
}

// Why a word list was refused; or, when anything of it was left out, what
// was taken and then what was left out.
std::string wordListNotice(const TextTables& texts, const ChosenFile& chosen)
{
    // Refusal comes first, because the counts below describe a list that was accepted.
    if (chosen.refused) return refusedWordListText(texts, chosen);
    std::string lines;
    auto add = [&lines](const std::string& line) {
        // mediaLeftOut gives an empty string when no sound or image was dropped; adding that would
        // leave a stray '|' at the end.
        if (line.empty()) return;
        if (!lines.empty()) lines += '|';
        lines += line;
    };
    if (chosen.rowsOverLimit > 0)
        add(countText(texts, chosen.rowsOverLimit, Text::WordListOneBeyond, Text::WordListBeyond));
    if (chosen.entriesNotCounted)
        add(fillIn(texts.text(Text::WordListNotCounted), {std::to_string(kMaxEntriesRead)}));
    if (chosen.emptyCellRows > 0)
        add(countText(texts, chosen.emptyCellRows, Text::WordListOneEmptyEntry, Text::WordListEmptyEntries));
    add(mediaLeftOut(texts, chosen));
    // A list taken whole gives no notice, not even the number of its records.
    if (lines.empty()) return {};
    const int taken = static_cast<int>(chosen.contents.records.size());
    // The opening differs between a list cut short by a limit and one that lost just empty entries
    // or media. With 500 records taken and 29,500 beyond the limit, the opening names the 500 and
    // lines the 29,500. No '|' is added between the two, so any break there comes from the opening
    // text.
    if (chosen.rowsOverLimit > 0 || chosen.entriesNotCounted)
        return fillIn(texts.text(Text::WordListFirstTaken), {std::to_string(taken)}) + lines;
    return countText(texts, taken, Text::WordListOneTaken, Text::WordListTaken) + lines;
}

ConversionResult failure(const TextTables& texts, Text text, const std::string& name,
                         const std::string& problem = {})
{
    // One line on the console: the lines an alert box would show run on.
    std::string message = fillIn(texts.text(text), {name, problem});
    // Replacing after the fill also catches the bars inside problem, such as those of a fileNotice
    // with several lines.
    std::replace(message.begin(), message.end(), '|', ' ');
    return {false, message};
}

std::string folderOf(const std::string& path)
{
    // A bare name such as liste.csv has an empty parent path, which is no directory; without the
    // "." convertFile would refuse it for lacking a folder.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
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
    // A value without a case above is still told as a failure, since an empty text stands for
    // success.
    return texts.text(Text::WriteIncomplete);
}

std::string leftOutNotice(const TextTables& texts, int rowsOverLimit, int oneFieldRows)
{
    std::string notice;
    if (rowsOverLimit > 0) {
        // The sentence with the limit and the count of rows beyond it run on without a '|' between
        // them; the bar comes in just before the one-field rows, when both apply.
        notice += fillIn(texts.text(Text::TableRowsOverLimit), {std::to_string(kMaxRecords)});
        notice += countText(texts, rowsOverLimit, Text::TableOneRowBeyond, Text::TableRowsBeyond);
    }
    if (oneFieldRows > 0) {
        if (!notice.empty()) notice += '|';
        notice += countText(texts, oneFieldRows, Text::TableOneOneFieldRow, Text::TableOneFieldRows);
    }
    return notice;
}

std::string fileNotice(const TextTables& texts, const ChosenFile& chosen)
{
    if (chosen.wordList) return wordListNotice(texts, chosen);
    // A learning file has neither flag set; its problems are told by the callers from
    // contents.status.
    if (!chosen.table) return {};
    if (chosen.tableStatus == TableStatus::NotText) return texts.text(Text::TableNotText);
    if (chosen.tableStatus == TableStatus::NoRecords) return texts.text(Text::TableWithoutRecords);
    if (chosen.tableStatus == TableStatus::UnclosedQuote)
        return fillIn(texts.text(Text::TableUnclosedQuote), {std::to_string(chosen.unclosedQuoteLine)});
    std::string notice = leftOutNotice(texts, chosen.rowsOverLimit, chosen.oneFieldRows);
    auto add = [&notice](const std::string& line) {
        if (!notice.empty()) notice += '|';
        notice += line;
    };
    if (chosen.emptyCellRows > 0)
        add(countText(texts, chosen.emptyCellRows, Text::TableEmptyCellRow, Text::TableEmptyCellRows));
    if (chosen.textsCut > 0) add(countText(texts, chosen.textsCut, Text::TableOneTextCut, Text::TableTextsCut));
    return notice;
}

std::string tooLargeText(const TextTables& texts)
{
    // In megabytes of a million bytes with one decimal, as file managers show sizes.
    const std::size_t tenths = (kMaxFileBytes + 50'000) / 100'000;
    // Adding 50,000 before the division rounds to the nearest tenth: a limit of 1,250,000 bytes
    // gives 13 tenths and reads "1,3". The decimal comma is put in by hand, whatever the locale.
    return fillIn(texts.text(Text::FileTooLarge),
                  {std::to_string(tenths / 10) + ',' + std::to_string(tenths % 10)});
}

ChosenFile readChosenFile(const TextTables& texts, const std::string& path, FileRole role)
{
    ChosenFile chosen;
    bool package = false;
    // Packages are tried before the size check, so isTooLarge does not apply to them. A failure
    // here is not reported: the path is then read as an ordinary file.
    withErrorTrap(
        [&] {
            std::optional<ChosenFile> read = readChosenPackage(path);
            package = read.has_value();
            if (package) chosen = std::move(*read);
        },
        [&] { package = false; });
    if (package) {
        nameUnnamedFields(texts, chosen);
        return chosen;
    }
    if (isTooLarge(path)) {
        // The status makes this a failed read for callers that look at nothing else; one that
        // checks tooLarge first can name the size limit instead.
        chosen.tooLarge = true;
        chosen.contents.status = ReadStatus::Broken;
        return chosen;
    }
    withErrorTrap(
        [&] {
            // Taken before the file is opened. If another program writes the file during the read,
            // the stamp carries the older time and no longer matches, so a later save asks first.
            // Taken afterwards, the new time could be paired with the old contents.
            const std::optional<std::int64_t> modified = modificationTicksOf(path);
            FileReading file(path, kMaxFileBytes);
            // Built in a local and moved out last, so a failure midway leaves chosen at its
            // defaults, with just the status set.
            ChosenFile read = readChosenReading(path, file, role);
            if (modified) read.stamp = stampOfReading(file, *modified);
            chosen = std::move(read);
        },
        [&] { chosen.contents.status = ReadStatus::Broken; });
    nameUnnamedFields(texts, chosen);
    return chosen;
}

std::string tooManyRecordsText(const TextTables& texts, std::int64_t announced)
{
    return fillIn(texts.text(Text::TooManyRecords), {std::to_string(announced), std::to_string(kMaxRecords)});
}

bool namesTooManyRecords(const ChosenFile& chosen)
{
    // BadCount with a count not above the limit gives false, and the callers then use their
    // general text for a broken file.
    return chosen.contents.status == ReadStatus::BadCount && chosen.contents.announcedCount > kMaxRecords;
}

// Every check and the whole read come before the write, so a conversion that fails early leaves
// outPath untouched.
ConversionResult convertFile(const std::string& inPath, const std::string& outPath, const CountMasks& masks)
{
    TextTables texts;
    fillTexts(texts);
    const std::string inName = nameOf(inPath);
    const std::string outName = nameOf(outPath);
    // Writing the file over itself would replace it with what was read of it.
    if (isSameFile(inPath, outPath)) return failure(texts, Text::ConvertSameFile, inName);
    std::error_code error;
    // is_directory gives false on an error as well, so a folder that cannot be examined is
    // reported like one that does not exist.
    if (!std::filesystem::is_directory(folderOf(outPath), error))
        return failure(texts, Text::ConvertNoFolder, outName, validUtf8(folderOf(outPath)));
    std::optional<ChosenFile> package;
    withErrorTrap([&] { package = readChosenPackage(inPath); }, [&] { package.reset(); });
    ChosenFile chosen;
    if (package) {
        chosen = std::move(*package);
    } else {
        if (isTooLarge(inPath)) return failure(texts, Text::ConvertProblem, inName, tooLargeText(texts));
        std::string bytes;
        // An empty file also gives empty bytes, so this flag, not the string, tells an unreadable
        // file apart.
        bool readable = true;
        withErrorTrap([&] { bytes = readFileBytes(inPath, kMaxFileBytes); }, [&] { readable = false; });
        if (!readable) return failure(texts, Text::ConvertUnreadable, inName);
        chosen = readChosenBytes(inPath, std::move(bytes), FileRole::Main);
    }
    // Tested before the status, so a refused table or word list is reported with its own reason.
    if (chosen.refused) return failure(texts, Text::ConvertProblem, inName, fileNotice(texts, chosen));
    switch (chosen.contents.status) {
        case ReadStatus::Complete:
            break;
        case ReadStatus::WrongHeader:
            return failure(texts, Text::ConvertNeitherKind, inName);
        case ReadStatus::BadCount:
            if (namesTooManyRecords(chosen))
                return failure(texts, Text::ConvertProblem, inName,
                               tooManyRecordsText(texts, chosen.contents.announcedCount));
            return failure(texts, Text::ConvertBroken, inName);
        case ReadStatus::Broken:
            return failure(texts, Text::ConvertBroken, inName);
    }
    // Has to precede the move below, since the definitions are part of contents.
    nameUnnamedFields(texts, chosen);

    const auto store = std::make_unique<RecordStore>();
    LearnFileState file;
    // From here on contents is moved from; the code below reads just the counts and flags of
    // chosen, and takes the number of records from the store.
    takeOverLearnFile(std::move(chosen.contents), *store, file);
    const int count = store->recordCount;
    const FileFormat format = fileFormatOf(outPath);
    // Records are numbered from 1, so 1 to count covers them all. The masks, the length of the
    // name and the reserved text go into a learning file alone.
    const std::string outBytes =
        format == FileFormat::LearnFile
            ? writeLearnFileBytes(*store, 1, count, masks, utf8Length(nameOf(outPath)), file.reservedText)
            : tableBytesOf(*store, 1, count, format);
    const WriteProblem problem = writeFileAtomically(outPath, outBytes);
    if (problem != WriteProblem::None)
        return failure(texts, Text::ConvertProblem, outName, writeProblemText(texts, problem));

    // Adds up three reasons for leaving a row out: 3 beyond the limit, 1 with one field and 2 with
    // empty cells are told as 6. The total appears even when it is 0; cut texts are told
    // separately.
    const int rowsLeft = chosen.rowsOverLimit + chosen.oneFieldRows + chosen.emptyCellRows;
    const std::string leftOut = chosen.wordList ? countText(texts, rowsLeft, Text::OneEntry, Text::Entries)
                                                : countText(texts, rowsLeft, Text::OneRow, Text::Rows);
    std::string done = fillIn(texts.text(Text::ConvertDone),
                              {countText(texts, count, Text::OneRecord, Text::Records), outName, leftOut});
    if (chosen.textsCut > 0)
        done += ' ' + countText(texts, chosen.textsCut, Text::TableOneTextCut, Text::TableTextsCut);
    if (chosen.entriesNotCounted)
        done += ' ' + fillIn(texts.text(Text::WordListNotCounted), {std::to_string(kMaxEntriesRead)});
    std::string media = mediaLeftOut(texts, chosen);
    // The success message does not pass through failure, so the bars between sounds and images are
    // replaced here.
    std::replace(media.begin(), media.end(), '|', ' ');
    if (!media.empty()) done += ' ' + media;
    return {true, done};
}
