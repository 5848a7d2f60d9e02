#pragma once
// Inputs and memory of the learning-file operations, beside the store.

#include "base/FileStamp.h"

#include <cstddef>
#include <optional>
#include <string>

class RecordStore;

struct LearnFileState {
    int saveFirst = 1;
    int saveLast = 0;
    std::string saveDialogPath;
    std::string defaultName;
    std::string defaultExtension;
    std::string reservedText;
    int secondFileCount = 0;
    // The file the records in the store were loaded from or last saved to;
    // empty when they belong to no file. Saving over any other file asks first.
    std::string recordsFilePath;
    // That file as it was on disk when it was read or written: saving over it
    // after someone else changed it asks first.
    std::optional<FileStamp> recordsFileStamp;
    // That file is a table with columns, comments or directives the records
    // do not keep: saving over it asks first.
    bool recordsFileHasMore = false;
    // That file is another program's word list: saving proposes a learning
    // file's name instead, and saving over it asks first.
    bool recordsFileForeign = false;
    // The records as a file last gave or took them, or as a new file began
    // (none before any of these), so the program knows whether the records
    // in hand are saved.
    std::optional<std::size_t> savedFingerprint;
};

// The header lines and records first..last as one number: two sets of
// records with equal numbers hold, as good as certainly, the same texts.
std::size_t recordsFingerprint(const RecordStore& store, int first, int last);

// The records first..last are now what a file holds.
void noteRecordsSaved(LearnFileState& file, const RecordStore& store, int first, int last);

// Whether the store's records differ from what a file last gave or took.
bool recordsUnsaved(const LearnFileState& file, const RecordStore& store);
