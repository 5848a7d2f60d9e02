#pragma once
// The review history's part of the program-wide state.

#include "progress/ReviewHistory.h"

#include <filesystem>
#include <memory>

struct ProgressState {
    // The database; empty keeps the history in memory for the run.
    std::filesystem::path file;
    double desiredRetention = 0.9;
    std::unique_ptr<ReviewHistory> history;  // made at the first use
};
