#pragma once
// Anki packages (.apkg, .colpkg): a ZIP holding the collection as an SQLite
// database, zstd-compressed in current exports (collection.anki21b), plain in
// older ones (collection.anki21, collection.anki2). The database is read from
// memory, read-only, never from the user's file and never written anywhere.

#include "store/WordList.h"
#include "store/ZipPackage.h"

#include <string>

// The collection a package holds: the newest form it has, as current exports
// keep a placeholder collection.anki2 beside the real one.
WordList readAnkiPackage(const ZipPackage& package, const WordListLimits& limits = {});

// Each note's first two fields (separated by byte 0x1F) as plain text, in
// note order; the definitions are the first two field names of the first
// note's note type. Schema 18 collections name fields in their own tables,
// older ones in the note types' JSON.
WordList readAnkiCollection(std::string databaseBytes, const WordListLimits& limits = {});
