#pragma once
// Word lists of other flash-card programs, read into records: what a reader
// found, took and left out. Pure: no screen and no messages; the caller says
// it to the user.

#include "store/LearnFileFormat.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class WordListKind { Kvtml, Pauker, Mnemosyne, Anki };

enum class WordListStatus {
    Read,           // at least one record
    NoRecords,      // read, but no entry with two fields
    Broken,         // damaged, or not a file of its kind
    UnknownXml,     // an XML document of no kind the program knows
    WrongEncoding,  // bytes that are not in the encoding the file declares
    Entities,       // XML that declares or refers to entities: never expanded
    TooLarge,       // more to unpack or to read than the limits allow
    UnsafePaths,    // a package that names files outside itself
};

// Limits against hostile files, so that none takes unbounded time or memory:
// what one file may unpack to, and how many entries are looked at. Real word
// lists stay far below both.
inline constexpr std::size_t kMaxUnpackedBytes = std::size_t{64} << 20;
inline constexpr int kMaxEntriesRead = 100000;

struct WordListLimits {
    std::size_t unpackedBytes = kMaxUnpackedBytes;
    int entriesRead = kMaxEntriesRead;
};

struct WordList {
    WordListKind kind = WordListKind::Kvtml;
    WordListStatus status = WordListStatus::Broken;
    std::string definition1;  // empty when the file names none
    std::string definition2;
    std::vector<RecordTexts> records;  // at most kMaxRecords
    int entriesOverLimit = 0;          // entries with two fields after the first 500
    bool moreNotCounted = false;       // reading stopped after kMaxEntriesRead entries
    int emptyEntries = 0;              // entries with an empty field, left out
    int soundReferences = 0;           // sounds and films removed from the texts
    int imageReferences = 0;           // pictures removed from the texts
    int entriesSeen = 0;
    int entryLimit = kMaxEntriesRead;
};

// An empty list of the kind, to be read under the limits.
WordList startWordList(WordListKind kind, const WordListLimits& limits);

// Takes an entry whose texts are ready, or counts why it is left out.
void addEntry(WordList& list, std::string text1, std::string text2);
// Counts one more entry seen; false once the limit of entries was seen, and
// then the reader stops.
bool mayReadEntry(WordList& list);
// Read, or NoRecords when nothing could be taken.
void finishWordList(WordList& list);

WordList refusedWordList(WordListKind kind, WordListStatus status);

// The kind a file name announces: ".kvtml"; ".pau", ".pau.gz", ".xml.gz";
// ".cards"; ".apkg", ".colpkg". False when the name announces none.
std::optional<WordListKind> wordListKindOfName(std::string_view path);
// The path with a word list's extension (".pau.gz" whole) replaced by
// ".LQO", or the path unchanged when it names no word list.
std::string learnFileNameForWordList(std::string_view path);
