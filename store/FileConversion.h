#pragma once
// Any file the program opens, read into learning-file contents: a learning
// file, or a text table read as one; and the bytes of either kind of file.

#include "store/LearnFileFormat.h"
#include "store/RecordStore.h"
#include "store/TableFormat.h"

#include <string>
#include <string_view>

// What reading a file gave: a learning file, or a table read as one.
struct ChosenFile {
    LearnFileContents contents;
    bool table = false;     // read as a table
    bool badTable = false;  // a table that gives no records: nothing is taken over
    bool tooLarge = false;  // larger than any file of either kind can be: not read at all
    TableStatus tableStatus = TableStatus::Read;
    int rowsOverLimit = 0;  // rows of a table left out: beyond the most records a file holds
    int oneFieldRows = 0;   // and with one field only
};

// A file with the learning-file header is a learning file whatever its name.
// Otherwise a file named as a table is read as one, and so is any other file
// whose content reads as a table with records; what is neither is read as a
// learning file and fails as one. The texts of a table are the program's own texts.
ChosenFile readChosenBytes(std::string_view path, std::string bytes, FileRole role);

// Records first..last of the store in the given table format.
std::string tableBytesOf(const RecordStore& store, int first, int last, FileFormat format);
