// Loading, sorting and cross-linking a full learning file, and writing it.

#include "StoreFixtures.h"

#include "base/TextFile.h"
#include "store/LearnFileFormat.h"
#include "store/RecordStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <random>
#include <string>

namespace {

// Words of 4 to 24 letters in random order, some with accented letters, so
// the sort has real work to do. Texts inside the program are UTF-8, and
// these letters are all in code page 1252, so the file is written in it.
std::string randomWord(std::mt19937& random)
{
    static const std::string ascii = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Strings and not single chars, because each of these letters takes two bytes in UTF-8.
    static const char* const kAccented[] = {"ä", "ö", "ü", "ß"};
    std::string word;
    // The remainder is 0 to 20, which gives 4 to 24 letters; the count in bytes can be higher
    // because of the accented ones.
    const int length = 4 + static_cast<int>(random() % 21);
    for (int i = 0; i < length; ++i) {
        // With 52 plain and 4 accented letters pick runs from 0 to 55: 0 to 51 choose a plain
        // letter, and 53 becomes index 1, the ö. About one letter in 14 is accented.
        const std::size_t pick = random() % (ascii.size() + std::size(kAccented));
        if (pick < ascii.size())
            word += ascii[pick];
        else
            word += kAccented[pick - ascii.size()];
    }
    return word;
}

std::unique_ptr<RecordStore> fullStore()
{
    auto store = std::make_unique<RecordStore>();
    // The fixed seed gives the same words in each run, which keeps results comparable.
    std::mt19937 random(500);
    for (int i = 1; i <= kMaxRecords; ++i) {
        store->record(i).text1 = randomWord(random);
        store->record(i).text2 = randomWord(random) + " " + randomWord(random);
    }
    store->recordCount = kMaxRecords;
    store->definition1 = "Deutsch";
    store->definition2 = "Englisch";
    // Comes last, since rebuildIndex gets no arguments and has only the texts and the count in the
    // store to work from.
    store->rebuildIndex();
    return store;
}

std::string fullFileBytes()
{
    // The temporary store lives until the end of this statement, long enough for the writing; the
    // returned bytes do not depend on it.
    return writeLearnFileBytes(*fullStore(), 1, kMaxRecords, CountMasks{12, 34, 56}, 9, "");
}

void readAndRebuild(benchmark::State& state)
{
    const std::string bytes = fullFileBytes();
    // Store and file state are kept across the rounds, so from the second round on the records
    // replace those of an earlier load.
    auto store = std::make_unique<RecordStore>();
    LearnFileState file;
    for (auto _ : state) {
        LearnFileContents contents = readLearnFileBytes(bytes, FileRole::Main);
        // Has to come before the take-over, which moves the contents away; for the same reason
        // each round reads the bytes anew.
        requireComplete(contents, kMaxRecords);
        takeOverLearnFile(std::move(contents), *store, file);
        store->rebuildIndex();
        benchmark::DoNotOptimize(store->view1[1].record);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(readAndRebuild)->Unit(benchmark::kMicrosecond);

// The reading alone: the difference to readAndRebuild is roughly the cost of the take-over and the
// sort.
void readOnly(benchmark::State& state)
{
    const std::string bytes = fullFileBytes();
    for (auto _ : state) {
        LearnFileContents contents = readLearnFileBytes(bytes, FileRole::Main);
        requireComplete(contents, kMaxRecords);
        benchmark::DoNotOptimize(contents.records.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(readOnly)->Unit(benchmark::kMicrosecond);

void rebuildOnly(benchmark::State& state)
{
    // fullStore has already built the index once, so each round rebuilds an existing one over
    // unchanged texts.
    auto store = fullStore();
    for (auto _ : state) {
        store->rebuildIndex();
        benchmark::DoNotOptimize(store->view1[1].record);
    }
}
BENCHMARK(rebuildOnly)->Unit(benchmark::kMicrosecond);

void loadFromDisk(benchmark::State& state)
{
    // Written once before the timing and removed when the function ends. The rounds read the same
    // file again, so the system will usually serve it from its cache.
    const BenchFile path("load", fullFileBytes());
    auto store = std::make_unique<RecordStore>();
    LearnFileState file;
    for (auto _ : state) {
        LearnFileContents contents = readLearnFileBytes(readFileBytes(path.path(), kMaxFileBytes), FileRole::Main);
        requireComplete(contents, kMaxRecords);
        takeOverLearnFile(std::move(contents), *store, file);
        store->rebuildIndex();
    }
}
BENCHMARK(loadFromDisk)->Unit(benchmark::kMicrosecond);

void writeBytes(benchmark::State& state)
{
    // Only the conversion to bytes, without a file; set against saveToDisk it shows what the disk
    // adds.
    const auto store = fullStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(writeLearnFileBytes(*store, 1, kMaxRecords, CountMasks{12, 34, 56}, 9, ""));
}
BENCHMARK(writeBytes)->Unit(benchmark::kMicrosecond);

// Includes the flush to the disk that safe saving waits for.
void saveToDisk(benchmark::State& state)
{
    const auto store = fullStore();
    // The path stays the same, so from the second round on each save replaces an existing file.
    const auto path = std::filesystem::temp_directory_path() / "lernquirl-bench-save.LQO";
    for (auto _ : state) {
        const std::string bytes = writeLearnFileBytes(*store, 1, kMaxRecords, CountMasks{12, 34, 56}, 9, "");
        // A failed save is reported as an error, since its time would say nothing about saving.
        if (writeFileAtomically(path.string(), bytes) != WriteProblem::None) state.SkipWithError("save failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(saveToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
