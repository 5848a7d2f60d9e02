#pragma once
// How the review history knows a record: by its two texts, not by its file
// or its place in it, so that the same word in a split part, a merged file
// or a concentrated file shares one history. Blanks around and doubled
// inside a text say nothing about the word and are left out.

#include <string>
#include <string_view>

struct RecordKey {
    std::string text1;
    std::string text2;

    bool operator==(const RecordKey&) const = default;
    // One string for both texts, for maps; the unit separator cannot occur in a text.
    std::string joined() const { return text1 + '\x1f' + text2; }
};

RecordKey recordKey(std::string_view text1, std::string_view text2);
