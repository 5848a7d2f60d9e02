#pragma once
// Type to find in the answer table: the characters typed within a second of
// each other make a beginning, and the table's first row that begins with it
// (case aside) is found. The table is sorted, so that is a jump to the place
// where such rows stand.

#include <cstdint>
#include <string>

struct App;

class AnswerSearch {
public:
    // A new search starts after this long without typing.
    static constexpr std::int64_t kPauseMs = 1000;

    // Adds the character typed at nowMs; a pause before it starts afresh.
    void type(char32_t character, std::int64_t nowMs);
    void clear() { typed_.clear(); }
    const std::u32string& typed() const { return typed_; }

private:
    std::u32string typed_;
    std::int64_t lastMs_ = 0;
};

// The first position of the answer view whose text begins with the typed
// characters, 0 when none does.
int firstAnswerStartingWith(const App& app, const std::u32string& typed);
