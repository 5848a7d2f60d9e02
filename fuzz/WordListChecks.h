#pragma once
// What every word-list reader must hold to, whatever the bytes: at most 500
// records of two non-empty one-line UTF-8 texts, counts that are never
// negative, and records only when the file was read. A broken invariant
// aborts, which libFuzzer reports as a crash.

#include "store/WordList.h"
#include "base/Utf8.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// Far below the program's own limits, so that each input runs quickly; the
// limits work the same at any size.
inline constexpr WordListLimits kFuzzLimits{std::size_t{4} << 20, 2000};

inline void require(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void checkText(const std::string& text)
{
    require(!text.empty(), "a record's texts are not empty");
    require(text.size() <= kMaxLineBytes, "a text fits a learning-file line");
    require(isValidUtf8(text), "texts are UTF-8");
    require(text.find_first_of("\r\n\t") == std::string::npos, "a text is one line");
    require(text.front() != ' ' && text.back() != ' ', "texts are trimmed");
}

inline void checkWordList(const WordList& list)
{
    require(list.records.size() <= static_cast<std::size_t>(kMaxRecords), "at most 500 records");
    require(list.status != WordListStatus::Read || !list.records.empty(), "a read list has records");
    require(list.status == WordListStatus::Read || list.records.empty(), "a refused list has no records");
    require(list.entriesOverLimit >= 0 && list.emptyEntries >= 0, "counts are not negative");
    require(list.soundReferences >= 0 && list.imageReferences >= 0, "media counts are not negative");
    require(list.entriesOverLimit == 0 || list.records.size() == static_cast<std::size_t>(kMaxRecords),
            "entries are left out over the limit only when 500 were taken");
    require(list.entriesSeen <= kFuzzLimits.entriesRead, "no more entries read than the limit");
    require(isValidUtf8(list.definition1) && isValidUtf8(list.definition2), "definitions are UTF-8");
    for (const RecordTexts& record : list.records) {
        checkText(record.text1);
        checkText(record.text2);
    }
}

inline void checkWordList(const std::optional<WordList>& list)
{
    if (list) checkWordList(*list);
}
