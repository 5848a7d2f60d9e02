#pragma once
// Inputs and memory of the learning-file operations, beside the store.

#include <string>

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
};
