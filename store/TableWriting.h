#pragma once
// Writing records as a text table that spreadsheets and flash-card programs read.

#include "store/RecordStore.h"

#include <string>

// Records first..last of the store as a tab table (UTF-8 without byte-order
// mark, with the directives a flash-card program's import reads) or as a CSV
// table (UTF-8 with byte-order mark, comma, header row).
std::string writeTsvBytes(const RecordStore& store, int first, int last);
std::string writeCsvBytes(const RecordStore& store, int first, int last);
