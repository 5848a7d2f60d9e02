#pragma once
// Reading a word list kept as a text table (CSV or tab-separated, with the
// directives flash-card programs write) into records.

#include "store/LearnFileFormat.h"
#include "store/RecordStore.h"
#include "store/TableEncoding.h"

#include <string>
#include <vector>

enum class TableStatus {
    Read,           // at least one record
    NotText,        // control bytes a text file never holds: not a table at all
    NoRecords,      // text, but no row with two fields
    UnclosedQuote,  // a quote that is never closed would swallow the rows after it
};

struct TableContents {
    TableStatus status = TableStatus::NoRecords;
    TextEncoding encoding = TextEncoding::Utf8;
    char separator = '\0';    // '\0' when no separator was found
    std::string definition1;  // "" where the table names no field: the loader names it
    std::string definition2;
    std::vector<RecordTexts> records;  // at most kMaxRecords
    int rowsOverLimit = 0;             // records after the first 500, left out
    int oneFieldRows = 0;              // rows without a second field, left out
    int emptyCellRows = 0;             // rows whose first or second field is empty, left out
    int textsCut = 0;                  // fields longer than a learning file's line, cut there
    int unclosedQuoteLine = 0;         // for UnclosedQuote: the line of the file where it opens
    // Columns beyond the two fields, comments or directives that the records
    // do not keep: writing the records over the table loses them.
    bool hasMore = false;
};

// Reads a table; firstRowIsHeader when the first row names the fields and no
// "#columns:" directive does.
TableContents readTableBytes(std::string_view bytes, bool firstRowIsHeader);

// Rows over the limit, rows with one field and rows with an empty field, all left out.
int rowsLeftOut(const TableContents& table);

// A table read as a learning file read in full, for the same take-over steps.
LearnFileContents learnFileContentsOf(TableContents&& table);
