#pragma once
// What is due today, and the numbers of the progress picture, for the
// records of one file. A record counts as one: it is new while it was never
// answered either way, due when either direction is due or was never
// answered, and known when the model still gives at least 90 % recall at
// the end of today in both directions.

#include "progress/Fsrs.h"
#include "progress/ReviewStore.h"

#include <array>
#include <vector>

inline constexpr int kForecastDays = 14;
inline constexpr double kKnownRecall = 0.9;

enum class RecordStage { New, Learning, Known };

bool isNewRecord(const StoredRecord& record);
bool isDueRecord(const StoredRecord& record, int today);
bool isNewOrDue(const StoredRecord& record, int today);
RecordStage stageOf(const StoredRecord& record, const Fsrs& model, int today);

struct FileProgress {
    int newCount = 0;
    int learningCount = 0;
    int knownCount = 0;
    int dueCount = 0;  // due today, overdue ones included; new ones not
    // Records first due on each of the next days, today (with the overdue) first.
    std::array<int, kForecastDays> forecast{};
};

FileProgress summarize(const std::vector<StoredRecord>& records, const Fsrs& model, int today);

// The indices of the records missed most often (wrong answers in both
// directions together), most first, ties in file order; at most `count`,
// none that was never missed.
std::vector<int> mostMissed(const std::vector<StoredRecord>& records, int count);
