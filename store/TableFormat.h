#pragma once
// Word lists as text tables, the way spreadsheets and other flash-card
// programs keep them: reading a CSV or tab-separated file into records, and
// writing records as either. Pure functions over bytes; every text that goes
// in or comes out is UTF-8.

#include "store/TableEncoding.h"
#include "store/TableReading.h"
#include "store/TableWriting.h"

#include <string>
#include <string_view>

// What a file is saved as, told by its extension.
enum class FileFormat { LearnFile, Tsv, Csv };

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
