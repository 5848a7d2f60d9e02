#pragma once
// What the file operations tell the user, worded from what the layers below
// return: why a file was not written, why a table or word list was refused or
// what of it was left out; and the conversion of the command line, which reports
// in one line.

#include "base/TextFile.h"
#include "core/TextTables.h"
#include "store/FileConversion.h"

#include <cstdint>
#include <string>

std::string writeProblemText(const TextTables& texts, WriteProblem problem);

// Which rows of a table were left out ("|" between lines); "" for none.
std::string leftOutNotice(const TextTables& texts, int rowsOverLimit, int oneFieldRows);

// That a file is too large, and how large a file may be.
std::string tooLargeText(const TextTables& texts);

// Why a table or word list gave no records, or what of it was left out ("|"
// between lines); "" when there is nothing to tell.
std::string fileNotice(const TextTables& texts, const ChosenFile& chosen);

// Whether a learning file was refused for naming more records than a file
// holds, and what to tell then.
bool namesTooManyRecords(const ChosenFile& chosen);
std::string tooManyRecordsText(const TextTables& texts, std::int64_t announced);

// Reads a file of either kind as loading does: one that cannot be opened, or
// is far too large, is a read problem like a broken one. The fields a table
// leaves unnamed get the program's names for them.
ChosenFile readChosenFile(const TextTables& texts, const std::string& path, FileRole role);

struct ConversionResult {
    bool ok = false;
    std::string message;  // one line, UTF-8
};

// Reads inPath by the rules of loading and writes its records to outPath in
// the format its extension names, atomically. masks are the random numbers a
// learning file carries. It runs without a window, before any App exists, so
// it words its result from text tables of its own.
ConversionResult convertFile(const std::string& inPath, const std::string& outPath, const CountMasks& masks);
