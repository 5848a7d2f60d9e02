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
};
