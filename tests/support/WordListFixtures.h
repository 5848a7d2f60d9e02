#pragma once
// Other programs' files built the way those programs build them, from their
// published structure: gzip and zstd streams, ZIP packages (by libzip, a
// writer apart from the program's reader, and by hand where a header has to
// lie), and Anki collections made with SQLite.
// Used by the tests, the benchmarks and the fuzzers' first inputs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

std::string gzipBytes(std::string_view data);
std::string zstdBytes(std::string_view data);

struct ZipEntry {
    std::string name;
    std::string data;
    bool stored = false;  // kept uncompressed, as some packagers do
};
// A ZIP file written by libzip.
std::string zipBytes(const std::vector<ZipEntry>& entries);

// A ZIP file with one deflated entry whose headers claim claimedSize bytes
// while its data inflates to unpackedSize zero bytes.
std::string lyingZipBomb(const std::string& name, std::uint64_t unpackedSize, std::uint32_t claimedSize);

// ---- Anki

struct AnkiNoteType {
    std::int64_t id;
    std::string name;
    std::vector<std::string> fieldNames;
};

struct AnkiNote {
    std::int64_t noteType;
    std::vector<std::string> fields;  // joined with byte 0x1F
};

// Schema 11 keeps the note types as JSON in the col row (collection.anki2,
// collection.anki21); schema 18 in tables of their own (collection.anki21b).
enum class AnkiSchema { Json11, Tables18 };

struct AnkiCollection {
    AnkiSchema schema = AnkiSchema::Tables18;
    std::vector<AnkiNoteType> noteTypes;
    std::vector<AnkiNote> notes;
    // Field rows of a note type that no longer exists (schema 18 only).
    std::vector<std::string> staleFieldNames;
    std::int64_t staleNoteType = 0;
};

// The database file's bytes.
std::string ankiCollectionBytes(const AnkiCollection& collection);

enum class AnkiPackageForm {
    Current,   // collection.anki21b (zstd) beside a placeholder collection.anki2
    Legacy21,  // collection.anki21 beside a placeholder collection.anki2
    Legacy2,   // collection.anki2 only
};
// An .apkg of the collection; media are named in a map that is no JSON in
// current packages, as in real ones.
std::string ankiPackageBytes(const AnkiCollection& collection, AnkiPackageForm form);

// A Basic note type (Front, Back) with the given notes, ids from 1.
AnkiCollection basicAnkiCollection(const std::vector<std::vector<std::string>>& notes,
                                   AnkiSchema schema = AnkiSchema::Tables18);
