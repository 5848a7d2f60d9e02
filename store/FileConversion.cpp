#include "store/FileConversion.h"

#include "base/ErrorTrap.h"
#include "base/TextFile.h"
#include "store/WordListFile.h"
#include "store/ZipPackage.h"

#include <fstream>
#include <optional>
#include <utility>

namespace {

// A word list is taken over as a table is: its records as a learning file read in full.
ChosenFile chosenWordList(WordList&& list)
{
    ChosenFile chosen;
    chosen.wordList = true;
    chosen.wordListKind = list.kind;
    chosen.wordListStatus = list.status;
    // A refused list hands on only its kind and status; the counts keep their defaults.
    if (list.status != WordListStatus::Read) {
        chosen.refused = true;
        return chosen;
    }
    chosen.rowsOverLimit = list.entriesOverLimit;
    chosen.emptyCellRows = list.emptyEntries;
    chosen.entriesNotCounted = list.moreNotCounted;
    chosen.soundsLeftOut = list.soundReferences;
    chosen.imagesLeftOut = list.imageReferences;
    // Moves the texts out of list, so nothing may read them afterwards.
    chosen.contents =
        completeContents(std::move(list.definition1), std::move(list.definition2), std::move(list.records));
    return chosen;
}

}  // namespace

ChosenFile readChosenBytes(std::string_view path, std::string bytes, FileRole role)
{
    ChosenFile chosen;
    if (startsWithFileHeader(bytes)) {
        chosen.contents = readLearnFileBytes(std::move(bytes), role);
        return chosen;
    }
    // The bytes are still needed when they turn out to be no word list.
    if (std::optional<WordList> list = readWordListBytes(bytes, path)) return chosenWordList(std::move(*list));
    // Only the name tells whether the first row holds headings; the content is not asked.
    TableContents table = readTableBytes(bytes, hasHeaderRow(path));
    // A failed table is reported as a table only if its name says so.
    if (table.status != TableStatus::Read && !hasTableExtension(path)) {
        // Reported as a learning file that is not one, or cannot be read.
        chosen.contents = readLearnFileBytes(std::move(bytes), role);
        return chosen;
    }
    chosen.table = true;
    chosen.tableStatus = table.status;
    if (table.status != TableStatus::Read) {
        chosen.refused = true;
        chosen.unclosedQuoteLine = table.unclosedQuoteLine;
        return chosen;
    }
    // The counts are taken before table is moved from below.
    chosen.rowsOverLimit = table.rowsOverLimit;
    chosen.oneFieldRows = table.oneFieldRows;
    chosen.emptyCellRows = table.emptyCellRows;
    chosen.textsCut = table.textsCut;
    chosen.hasMore = table.hasMore;
    chosen.contents = learnFileContentsOf(std::move(table));
    return chosen;
}

ChosenFile readChosenReading(std::string_view path, FileReading& file, FileRole role, std::size_t pieceBytes)
{
    LineReader reader(file, kMaxLineBytes, pieceBytes);
    if (!startsWithFileHeader(reader.inHand())) return readChosenBytes(path, reader.takeRest(), role);
    ChosenFile chosen;
    chosen.contents = readLearnFile(reader, role);
    // A file that could not be read to its end changes nothing: none of it
    // is taken over, as if it had not been read at all.
    file.skipRest();
    if (file.failed()) throw TrapFailure(kFailureBadFile, "read failure");
    return chosen;
}

std::optional<ChosenFile> readChosenPackage(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Four bytes are enough to tell a ZIP. A file that is shorter or cannot be opened fails the
    // read and gives none.
    std::string start(4, '\0');
    if (!in.read(start.data(), static_cast<std::streamsize>(start.size())) || !isZip(start)) return std::nullopt;
    // Opens the file anew by its path; the stream above served only for the check.
    std::optional<WordList> list = readWordListPackageFile(path);
    if (!list) return std::nullopt;
    return chosenWordList(std::move(*list));
}

std::string tableBytesOf(const RecordStore& store, int first, int last, FileFormat format)
{
    // Every format other than Csv is written as TSV.
    return format == FileFormat::Csv ? writeCsvBytes(store, first, last) : writeTsvBytes(store, first, last);
}
