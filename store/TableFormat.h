#pragma once
// Word lists as text tables, the way spreadsheets and other flash-card
// programs keep them: reading a CSV or tab-separated file into records, and
// writing records as either. Pure functions over bytes; every text that goes
// in or comes out is UTF-8.

#include "store/LearnFileFormat.h"
#include "store/RecordStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a file is saved as, told by its extension.
enum class FileFormat { LearnFile, Tsv, Csv };

enum class TextEncoding { Utf8, Utf8WithBom, Utf16Le, Utf16Be, Cp1252 };

struct DecodedText {
    std::string utf8;
    TextEncoding encoding = TextEncoding::Utf8;
};

enum class TableStatus {
    Read,       // at least one record
    NotText,    // control bytes a text file never holds: not a table at all
    NoRecords,  // text, but no row with two fields
};

struct TableContents {
    TableStatus status = TableStatus::NoRecords;
    TextEncoding encoding = TextEncoding::Utf8;
    char separator = '\0';  // '\0' when no separator was found
    std::string definition1;
    std::string definition2;
    std::vector<RecordTexts> records;  // at most kMaxRecords
    int rowsOverLimit = 0;             // records after the first 500, left out
    int oneFieldRows = 0;              // rows without a second field, left out
};

// ".csv", ".tsv" and ".txt" in any case.
bool hasTableExtension(std::string_view path);
// A spreadsheet's CSV starts with a header row; exports of flash-card
// programs (.tsv, .txt) have none.
bool hasHeaderRow(std::string_view path);
// ".tsv" and ".txt" are tab tables, ".csv" a CSV table, anything else a learning file.
FileFormat fileFormatOf(std::string_view path);
// The path with its extension replaced by ".LQO", so that a table is never
// written over unasked.
std::string learnFileNameFor(std::string_view path);

// Whether the first item of the file (after a UTF-8 byte-order mark) is the
// learning-file header: such a file is a learning file whatever its name.
bool startsWithFileHeader(std::string_view bytes);

// Decodes a table file to UTF-8, or none when it holds control bytes that no
// text file holds (binary data).
std::optional<DecodedText> decodeTableText(std::string_view bytes);

// Reads a table; firstRowIsHeader when the first row names the fields and no
// "#columns:" directive does.
TableContents readTableBytes(std::string_view bytes, bool firstRowIsHeader);

// The German notice about rows left out ("|" between its lines), or "" when
// nothing was left out.
std::string leftOutNotice(const TableContents& table);
int rowsLeftOut(const TableContents& table);

// A table read as a learning file read in full, for the same take-over steps.
LearnFileContents learnFileContentsOf(TableContents&& table);

// Records first..last of the store as a tab table (UTF-8 without byte-order
// mark, with the directives a flash-card program's import reads) or as a CSV
// table (UTF-8 with byte-order mark, comma, header row).
std::string writeTsvBytes(const RecordStore& store, int first, int last);
std::string writeCsvBytes(const RecordStore& store, int first, int last);
