#pragma once
// How the review history knows a record: by its two texts, not by its file
// or its place in it, so that the same word in a split part, a merged file
// or a concentrated file shares one history. Blanks around and doubled
// inside a text say nothing about the word and are left out.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct RecordKey {
    std::string text1;
    std::string text2;

    bool operator==(const RecordKey&) const = default;
};

// For maps of keys: texts run to 65,000 bytes, so a key is hashed where it
// stands rather than joined into one more copy of both texts.
struct RecordKeyHash {
    std::size_t operator()(const RecordKey& key) const noexcept
    {
        const std::size_t h1 = std::hash<std::string_view>{}(key.text1);
        const std::size_t h2 = std::hash<std::string_view>{}(key.text2);
        return h1 ^ (h2 + 0x9e3779b97f4a7c15ULL + (h1 << 6) + (h1 >> 2));
    }
};

RecordKey recordKey(std::string_view text1, std::string_view text2);
