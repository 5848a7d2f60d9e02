/*
 * Holds the steps that the readers of word lists share, and the table that ties file name endings
 * to kinds. A reader takes a list from startWordList, asks mayReadEntry before each entry, passes
 * the texts to addEntry and closes with finishWordList. Until that last call the status is the
 * default Broken.
 */
#include "store/WordList.h"

#include "base/AsciiText.h"
#include "base/TextFile.h"

#include <array>
#include <utility>

namespace {

struct NamedKind {
    std::string_view ending;  // lower case, with its dot
    WordListKind kind;
};

// Longest endings first, so ".pau.gz" is cut whole.
constexpr std::array<NamedKind, 7> kEndings = {{
    {".pau.gz", WordListKind::Pauker},
    {".xml.gz", WordListKind::Pauker},
    {".colpkg", WordListKind::Anki},
    {".kvtml", WordListKind::Kvtml},
    {".cards", WordListKind::Mnemosyne},
    {".apkg", WordListKind::Anki},
    {".pau", WordListKind::Pauker},
}};

const NamedKind* endingOf(std::string_view path)
{
    const std::string name = lowerAscii(fileNameOf(std::string(path)));
    for (const NamedKind& named : kEndings)
        if (name.size() > named.ending.size() && name.ends_with(named.ending)) return &named;
    return nullptr;
}

}  // namespace

void addEntry(WordList& list, std::string text1, std::string text2)
{
    // Tested before the limit, so an entry with an empty field counts as empty even when the list
    // is already full.
    if (text1.empty() || text2.empty()) {
        ++list.emptyEntries;
        return;
    }
    if (list.records.size() >= static_cast<std::size_t>(kMaxRecords)) {
        ++list.entriesOverLimit;
        return;
    }
    list.records.push_back({std::move(text1), std::move(text2)});
}

WordList startWordList(WordListKind kind, const WordListLimits& limits)
{
    WordList list;
    list.kind = kind;
    list.entryLimit = limits.entriesRead;
    return list;
}

bool mayReadEntry(WordList& list)
{
    // With a limit of 3, three calls return true and the fourth sets moreNotCounted; exactly three
    // entries leave it unset, provided the reader asks only when it has another entry.
    if (list.entriesSeen >= list.entryLimit) {
        list.moreNotCounted = true;
        return false;
    }
    ++list.entriesSeen;
    return true;
}

void finishWordList(WordList& list)
{
    list.status = list.records.empty() ? WordListStatus::NoRecords : WordListStatus::Read;
}

WordList refusedWordList(WordListKind kind, WordListStatus status)
{
    WordList list;
    list.kind = kind;
    list.status = status;
    return list;
}

std::optional<WordListKind> wordListKindOfName(std::string_view path)
{
    const NamedKind* named = endingOf(path);
    if (!named) return std::nullopt;
    return named->kind;
}

std::string learnFileNameForWordList(std::string_view path)
{
    const NamedKind* named = endingOf(path);
    if (!named) return std::string(path);
    // The ending is cut by length, so the rest of the path keeps its case: "Lists/French.PAU.GZ"
    // becomes "Lists/French.LQO".
    return std::string(path.substr(0, path.size() - named->ending.size())) + ".LQO";
}
