#include "base/BytesHash.h"

// Compiled into this file alone: the hash needs no library at run time.
#define XXH_INLINE_ALL
#include <xxhash.h>

std::uint64_t bytesHash(std::string_view bytes)
{
    return XXH3_64bits(bytes.data(), bytes.size());
}

struct BytesHasher::State {
    XXH3_state_t xxh;
};

BytesHasher::BytesHasher() : state_(std::make_unique<State>())
{
    XXH3_64bits_reset(&state_->xxh);
}

BytesHasher::~BytesHasher() = default;

void BytesHasher::add(std::string_view bytes)
{
    XXH3_64bits_update(&state_->xxh, bytes.data(), bytes.size());
}

std::uint64_t BytesHasher::hash() const
{
    return XXH3_64bits_digest(&state_->xxh);
}
