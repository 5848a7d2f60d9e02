#pragma once
// A 64-bit hash of bytes for telling texts and files apart in memory (never
// stored): the file stamp, the records' fingerprint and the review memory's
// digests each hash tens of megabytes when a file of long texts is loaded,
// where a hash made for speed runs several times faster than std::hash.

#include <cstdint>
#include <memory>
#include <string_view>

std::uint64_t bytesHash(std::string_view bytes);

// The same hash of bytes handed over in pieces: equal to bytesHash of the
// pieces joined, however they were cut.
class BytesHasher {
public:
    BytesHasher();
    ~BytesHasher();
    BytesHasher(const BytesHasher&) = delete;
    BytesHasher& operator=(const BytesHasher&) = delete;

    void add(std::string_view bytes);
    std::uint64_t hash() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
