// The heaviest learning file the format allows, read from disk and sorted as
// loading does: 500 records whose two texts are each 65,000 bytes of code
// page 1252, once with texts that differ early and once with texts that share
// all but their last ten bytes, which makes every comparison of the sort run
// through 64,990 equal bytes. A file of four short records is the yardstick:
// loading the heaviest file may take at most 100 ms longer.

#include "HeavyFile.h"
#include "StoreFixtures.h"

#include "base/TextFile.h"
#include "progress/RecordKey.h"
#include "progress/ReviewHistory.h"
#include "store/FileConversion.h"
#include "store/LearnFileFormat.h"
#include "store/RecordStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kLimitOverSmallMs = 100;

void loadFile(benchmark::State& state, const std::string& bytes, int records)
{
    const BenchFile file("heavy", bytes);
    auto store = std::make_unique<RecordStore>();
    LearnFileState fileState;
    for (auto _ : state) {
        // As the program reads a file: as it goes, to its end for the stamp.
        FileReading reading(file.path(), kMaxFileBytes);
        LearnFileContents contents = readChosenReading(file.path(), reading, FileRole::Main).contents;
        requireComplete(contents, records);
        takeOverLearnFile(std::move(contents), *store, fileState);
        store->rebuildIndex();
        benchmark::DoNotOptimize(store->view1[1].record);
    }
    state.counters["limit_over_small_ms"] = kLimitOverSmallMs;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void loadSmallFile(benchmark::State& state)
{
    loadFile(state, smallFileBytes(), 4);
}
BENCHMARK(loadSmallFile)->Unit(benchmark::kMillisecond);

void loadHeaviestFile(benchmark::State& state)
{
    loadFile(state, heaviestFileBytes(false), kMaxRecords);
}
BENCHMARK(loadHeaviestFile)->Unit(benchmark::kMillisecond);

void loadHeaviestFileSharedPrefix(benchmark::State& state)
{
    loadFile(state, heaviestFileBytes(true), kMaxRecords);
}
BENCHMARK(loadHeaviestFileSharedPrefix)->Unit(benchmark::kMillisecond);

// The parts of the load, for finding where the time goes.
void readHeaviestFile(benchmark::State& state)
{
    const std::string bytes = heaviestFileBytes(false);
    for (auto _ : state) requireComplete(readLearnFileBytes(bytes, FileRole::Main), kMaxRecords);
}
BENCHMARK(readHeaviestFile)->Unit(benchmark::kMillisecond);

void sortHeaviestFileSharedPrefix(benchmark::State& state)
{
    auto store = std::make_unique<RecordStore>();
    LearnFileState file;
    LearnFileContents contents = readLearnFileBytes(heaviestFileBytes(true), FileRole::Main);
    requireComplete(contents, kMaxRecords);
    takeOverLearnFile(std::move(contents), *store, file);
    for (auto _ : state) {
        store->rebuildIndex();
        benchmark::DoNotOptimize(store->view1[1].record);
    }
}
BENCHMARK(sortHeaviestFileSharedPrefix)->Unit(benchmark::kMillisecond);

// What the learn screen's count of due records asks once the file is in
// hand: a key for every record and its memory read afresh, here from a
// history kept in memory, so that only the keys and their lookup are measured.
void reviewMemoryOfHeaviestFile(benchmark::State& state)
{
    const LearnFileContents contents = readLearnFileBytes(heaviestFileBytes(false), FileRole::Main);
    requireComplete(contents, kMaxRecords);
    ReviewHistory history;
    history.open({});
    for (auto _ : state) {
        RecordKeyMaker keys;
        const auto keyAt = [&](std::size_t i) {
            return keys.keyOf(contents.records[i].text1, contents.records[i].text2);
        };
        const std::vector<StoredRecord> memories = history.memoriesOf(contents.records.size(), keyAt, true);
        if (memories.size() != contents.records.size()) {
            std::fprintf(stderr, "the memories of %zu records came back for %zu\n", memories.size(),
                         contents.records.size());
            std::abort();
        }
        benchmark::DoNotOptimize(memories.data());
    }
}
BENCHMARK(reviewMemoryOfHeaviestFile)->Unit(benchmark::kMillisecond);

}  // namespace
