#pragma once
// How the review history knows a record: by its two texts, not by its file
// or its place in it, so that the same word in a split part, a merged file
// or a concentrated file shares one history. Blanks around and doubled
// inside a text say nothing about the word and are left out.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// A key's two texts where they stand, valid as long as what they view.
struct RecordKeyView {
    std::string_view text1;
    std::string_view text2;
};

struct RecordKey {
    std::string text1;
    std::string text2;

    bool operator==(const RecordKey&) const = default;
    RecordKeyView view() const { return {text1, text2}; }
};

RecordKey recordKey(std::string_view text1, std::string_view text2);

// The keys of one record after another without copying texts that need no
// change (texts run to 65,000 bytes): a key views the texts themselves (or
// their part between the blanks around them) where they are already as a
// key has them, and otherwise this maker's buffers, used again for the next
// record. A key is valid until the next call and while the texts live.
class RecordKeyMaker {
public:
    RecordKeyView keyOf(std::string_view text1, std::string_view text2);

private:
    std::string buffer1_;
    std::string buffer2_;
};

// What the memory in hand files a key under, instead of a copy of its texts:
// the hash and length of each text. Two different keys alike in all four
// would need a text of the same length and the same 64-bit hash as another.
struct RecordDigest {
    std::size_t hash1 = 0;
    std::size_t hash2 = 0;
    std::size_t size1 = 0;
    std::size_t size2 = 0;

    bool operator==(const RecordDigest&) const = default;
};

RecordDigest digestOf(const RecordKeyView& key);

struct RecordDigestHash {
    std::size_t operator()(const RecordDigest& digest) const noexcept
    {
        return digest.hash1 ^ (digest.hash2 + 0x9e3779b97f4a7c15ULL + (digest.hash1 << 6) + (digest.hash1 >> 2));
    }
};
