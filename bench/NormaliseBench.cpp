// Zero filling of a numeric field where one record holds a huge number: every
// other text of the field is padded to its length. The editor does this when
// it closes, so it must not freeze the window (target: well under 100 ms for
// a full file with a 60,000-digit number).

#include "editor/Normalise.h"
#include "store/RecordStore.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<RecordStore> storeWithOneHugeNumber(std::size_t digits)
{
    auto store = std::make_unique<RecordStore>();
    for (int i = 1; i <= kMaxRecords; ++i) {
        store->record(i).text1 = std::to_string(i * 7);
        store->record(i).text2 = "Wort " + std::to_string(i);
    }
    // Blanks and a sign after the inserted zeros change what counts as the
    // number, so these take the extra rounds of the filling.
    store->record(2).text1 = " 42";
    store->record(3).text1 = "-17.5e3";
    store->record(kMaxRecords).text1 = std::string(digits, '9');
    store->recordCount = kMaxRecords;
    return store;
}

void zeroFillFullFileWithHugeNumber(benchmark::State& state)
{
    const auto digits = static_cast<std::size_t>(state.range(0));
    const auto original = storeWithOneHugeNumber(digits);
    auto store = std::make_unique<RecordStore>();
    for (auto _ : state) {
        state.PauseTiming();
        *store = *original;
        state.ResumeTiming();
        normaliseForSorting(*store, FieldKind::Numeric, FieldKind::None);
        benchmark::DoNotOptimize(store->record(1).text1.data());
    }
    if (store->record(1).text1.size() < digits) state.SkipWithError("not filled to the longest number");
}
BENCHMARK(zeroFillFullFileWithHugeNumber)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
