// The review history: storing one answer (target: under 1 ms), and the due
// counts of a file of 500 records over a history of 1,000,000 reviews
// (target: under 10 ms).

#include "progress/DueRecords.h"
#include "progress/ReviewHistory.h"
#include "progress/ReviewStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kToday = 20000;
constexpr int kRecordsInHistory = 20000;
constexpr int kReviews = 1000000;
constexpr int kFileRecords = 500;

// A folder of the run's own, removed at its end.
struct BenchFolder {
    std::filesystem::path path;
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lernquirl-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~BenchFolder()
    {
        std::error_code error;
        if (!path.empty()) std::filesystem::remove_all(path, error);
    }
};

std::filesystem::path benchFolder()
{
    static const BenchFolder folder;
    return folder.path;
}

RecordKey keyOf(int i)
{
    return recordKey("Wort " + std::to_string(i), "word " + std::to_string(i));
}

// Records of the history that a file of 500 holds: every 40th.
std::vector<RecordKey> fileKeys()
{
    std::vector<RecordKey> keys;
    for (int i = 0; i < kFileRecords; ++i) keys.push_back(keyOf(i * (kRecordsInHistory / kFileRecords)));
    return keys;
}

// A history of a million reviews over two years, written straight into the
// tables in one transaction; the memory rows are what such a history leaves.
std::filesystem::path bigHistory()
{
    static const std::filesystem::path file = [] {
        const std::filesystem::path path = benchFolder() / "gross.sqlite";
        ReviewStore schema;
        schema.open(path.string());
        schema.close();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL; BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* record = nullptr;
        sqlite3_stmt* review = nullptr;
        sqlite3_stmt* memory = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO record(id, text1, text2) VALUES(?1, ?2, ?3)", -1, &record, nullptr);
        sqlite3_prepare_v2(
            db, "INSERT INTO review(record, direction, day, grade, millis) VALUES(?1, ?2, ?3, ?4, 2000)", -1,
            &review, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO memory VALUES(?1, ?2, ?3, 5.0, ?4, ?5, ?6, ?7)", -1, &memory, nullptr);
        std::mt19937 random(26);
        const int perRecord = kReviews / kRecordsInHistory;
        for (int i = 0; i < kRecordsInHistory; ++i) {
            const RecordKey key = keyOf(i);
            sqlite3_bind_int(record, 1, i + 1);
            sqlite3_bind_text(record, 2, key.text1.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(record, 3, key.text2.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(record);
            sqlite3_reset(record);
            for (int r = 0; r < perRecord; ++r) {
                sqlite3_bind_int(review, 1, i + 1);
                sqlite3_bind_int(review, 2, 1 + r % 2);
                sqlite3_bind_int(review, 3, kToday - 730 + r * 14 + static_cast<int>(random() % 14));
                sqlite3_bind_int(review, 4, random() % 4 == 0 ? 1 : 3);
                sqlite3_step(review);
                sqlite3_reset(review);
            }
            for (int direction = 1; direction <= 2; ++direction) {
                const int last = kToday - static_cast<int>(random() % 30);
                sqlite3_bind_int(memory, 1, i + 1);
                sqlite3_bind_int(memory, 2, direction);
                sqlite3_bind_double(memory, 3, 1.0 + random() % 60);
                sqlite3_bind_int(memory, 4, last);
                sqlite3_bind_int(memory, 5, last + static_cast<int>(random() % 40));
                sqlite3_bind_int(memory, 6, perRecord / 2);
                sqlite3_bind_int(memory, 7, perRecord / 8);
                sqlite3_step(memory);
                sqlite3_reset(memory);
            }
        }
        sqlite3_finalize(record);
        sqlite3_finalize(review);
        sqlite3_finalize(memory);
        sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return path;
    }();
    return file;
}

// One answer as the quiz stores it: the record's memory read, the model
// stepped, the answer and the new memory written in one transaction.
void storeOneAnswer(benchmark::State& state)
{
    ReviewHistory history;
    history.open(benchFolder() / "antworten.sqlite");
    const std::vector<RecordKey> keys = fileKeys();
    history.refresh(keys);
    std::size_t next = 0;
    int day = kToday;
    for (auto _ : state) {
        history.answer(keys[next], 1 + static_cast<int>(next % 2), day, next % 5 == 0 ? Grade::Again : Grade::Good,
                       1800);
        if (++next == keys.size()) {
            next = 0;
            ++day;
        }
    }
    if (history.pendingCount() != 0) state.SkipWithError("answers were not written");
}
BENCHMARK(storeOneAnswer)->Unit(benchmark::kMicrosecond);

// Loading a file: the memory of its 500 records read afresh and counted.
void dueCountsOfAFile(benchmark::State& state)
{
    ReviewHistory history;
    history.open(bigHistory());
    const std::vector<RecordKey> keys = fileKeys();
    std::vector<StoredRecord> records(keys.size());
    for (auto _ : state) {
        history.refresh(keys);
        for (std::size_t i = 0; i < keys.size(); ++i) records[i] = history.memoryOf(keys[i]);
        const FileProgress progress = summarize(records, history.model(), kToday);
        benchmark::DoNotOptimize(progress.dueCount);
    }
}
BENCHMARK(dueCountsOfAFile)->Unit(benchmark::kMillisecond);

// The same with the database opened first, as at the first load of a run.
void dueCountsWithOpening(benchmark::State& state)
{
    const std::filesystem::path file = bigHistory();
    const std::vector<RecordKey> keys = fileKeys();
    std::vector<StoredRecord> records(keys.size());
    for (auto _ : state) {
        ReviewHistory history;
        history.open(file);
        history.refresh(keys);
        for (std::size_t i = 0; i < keys.size(); ++i) records[i] = history.memoryOf(keys[i]);
        benchmark::DoNotOptimize(summarize(records, history.model(), kToday).dueCount);
    }
}
BENCHMARK(dueCountsWithOpening)->Unit(benchmark::kMillisecond);

// The calendar of the progress picture: the days the file was practised in
// the last twelve weeks.
void practisedDaysOfAFile(benchmark::State& state)
{
    ReviewHistory history;
    history.open(bigHistory());
    const std::vector<RecordKey> keys = fileKeys();
    history.refresh(keys);
    for (auto _ : state) benchmark::DoNotOptimize(history.practisedDays(keys, kToday - 83).size());
}
BENCHMARK(practisedDaysOfAFile)->Unit(benchmark::kMillisecond);

}  // namespace
