#pragma once
// Any file the program opens, read into learning-file contents: a learning
// file, or a text table or another program's word list read as one; and the
// bytes of a learning file or a table.

#include "base/FileStamp.h"
#include "base/TextFile.h"
#include "store/LearnFileFormat.h"
#include "store/RecordStore.h"
#include "store/TableFormat.h"
#include "store/TableReading.h"
#include "store/WordList.h"

#include <optional>
#include <string>
#include <string_view>

// What reading a file gave: a learning file, or a table or word list read as one.
struct ChosenFile {
    LearnFileContents contents;
    bool table = false;     // read as a table
    bool wordList = false;  // read as another program's word list
    bool refused = false;   // a table or word list that gives no records: nothing is taken over
    bool tooLarge = false;  // larger than any file of either kind can be: not read at all
    TableStatus tableStatus = TableStatus::Read;
    int rowsOverLimit = 0;      // rows or entries left out: beyond the most records a file holds
    int oneFieldRows = 0;       // and with one field only
    int emptyCellRows = 0;      // and with an empty first or second field
    int textsCut = 0;           // texts of a table cut to a learning file's line
    int unclosedQuoteLine = 0;  // for a table refused for a quote never closed: where it opens
    bool hasMore = false;       // a table with columns, comments or directives the records leave out
    // For a word list: its kind, why it was refused, and what its texts lost.
    WordListKind wordListKind = WordListKind::Kvtml;
    WordListStatus wordListStatus = WordListStatus::Read;
    bool entriesNotCounted = false;  // reading stopped at the most entries it looks at
    int soundsLeftOut = 0;
    int imagesLeftOut = 0;
    // What the file was when it was read, made from the bytes read: none for
    // a package, or when its time could not be read.
    std::optional<FileStamp> stamp;
};

// A file with the learning-file header is a learning file whatever its name.
// Otherwise a word list of another program is read as one, told by its
// content, and a damaged one of them (or one named as one) is refused, never
// read as a table. Otherwise a file named as a table is read as one, and so
// is any other file whose content reads as a table with records; what is
// neither is read as a learning file and fails as one. The texts of a table
// are the program's own texts.
ChosenFile readChosenBytes(std::string_view path, std::string bytes, FileRole role);
// The same of a file read as it goes: a learning file of tens of megabytes is
// never held whole in memory. The file is read to its end, for its stamp; a
// failure to read it is a TrapFailure.
ChosenFile readChosenReading(std::string_view path, FileReading& file, FileRole role,
                             std::size_t pieceBytes = FileReading::kPieceBytes);

// A package of another program (a ZIP file) is read from the file itself,
// entry by entry, whatever the file's size: Anki packages carry their sounds
// and pictures. None when the file is no package of a known kind.
std::optional<ChosenFile> readChosenPackage(const std::string& path);

// Records first..last of the store in the given table format.
std::string tableBytesOf(const RecordStore& store, int first, int last, FileFormat format);
