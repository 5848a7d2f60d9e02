/*
 * Reduces both definitions and a range of records to one order-dependent hash kept in
 * LearnFileState, so later changes show without a second copy of the texts.
 */
#include "store/LearnFileState.h"

#include "base/BytesHash.h"
#include "store/RecordStore.h"

#include <algorithm>
#include <string_view>

namespace {

void mix(std::size_t& seed, std::string_view text)
{
    // The combination of hashes Boost uses; the length keeps "ab"+"c" apart from "a"+"bc".
    for (const std::size_t part : {static_cast<std::size_t>(bytesHash(text)), text.size()})
        seed ^= part + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

std::size_t recordsFingerprint(const RecordStore& store, int first, int last)
{
    std::size_t seed = 0;
    mix(seed, store.definition1);
    mix(seed, store.definition2);
    // Clamped to the record slots: 0..600 reads 1..500, and an empty range hashes the definitions
    // alone.
    for (int i = std::max(first, 1); i <= std::min(last, kMaxRecords); ++i) {
        mix(seed, store.record(i).text1);
        mix(seed, store.record(i).text2);
    }
    return seed;
}

void noteRecordsSaved(LearnFileState& file, const RecordStore& store, int first, int last)
{
    file.savedFingerprint = recordsFingerprint(store, first, last);
}

bool recordsUnsaved(const LearnFileState& file, const RecordStore& store)
{
    // With no fingerprint noted the answer is false; one noted for records 1..10 of 20 practically
    // always differs here, as all 20 are hashed.
    return file.savedFingerprint && recordsFingerprint(store, 1, store.recordCount) != *file.savedFingerprint;
}
