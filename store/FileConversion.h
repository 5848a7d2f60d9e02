#pragma once
// Any file the program opens, read into learning-file contents: a learning
// file, or a text table read as one. And the conversion between learning
// files and tables without a window, for the command line.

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
    int rowsLeftOut = 0;
    std::string notice;  // German, UTF-8: why a table was refused, or which rows were left out
};

// A file with the learning-file header is a learning file whatever its name.
// Otherwise a file named as a table is read as one, and so is any other file
// whose content reads as a table with records; what is neither is read as a
// learning file and fails as one. The texts of a table are the program's own texts.
ChosenFile readChosenBytes(std::string_view path, std::string bytes, FileRole role);

// Records first..last of the store in the given table format.
std::string tableBytesOf(const RecordStore& store, int first, int last, FileFormat format);

struct ConversionResult {
    bool ok = false;
    std::string message;  // one German line, UTF-8
};

// Reads inPath by the rules of loading and writes its records to outPath in
// the format its extension names, atomically. masks are the random numbers a
// learning file carries.
ConversionResult convertFile(const std::string& inPath, const std::string& outPath, const CountMasks& masks);
