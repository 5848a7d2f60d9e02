#pragma once
// The interactive learning-file operations: the user chooses a file with the
// file selector, the pure format functions read or write it, and problems are
// reported with alert boxes. Every mode reaches files only through these.

#include "base/TextFile.h"
#include "store/LearnFileFormat.h"

#include <string>

struct App;

enum class SecondFileResult {
    Cancelled,  // the selector was cancelled; nothing changed
    Read,       // every record of the file is in the merge buffer
    Rejected,   // not a learning file; nothing taken over
    Broken,     // a read problem; only records read in full were taken over
};

enum class SaveResult { Cancelled, Saved, NoSpace, Failed };

// Reads the chosen file into the store; the caller rebuilds the views when
// chosenPath is not empty.
void loadLearnFile(App& app);
// The same for a path chosen elsewhere (the command line); true when the
// file was read in full.
bool loadLearnFileFrom(App& app, const std::string& path);
// Reads the records of the chosen file into the merge buffer. Only after Read
// may a merge append them all.
SecondFileResult loadSecondFile(App& app);
// Writes records saveFirst..saveLast. Old files are replaced only by a file
// written in full; a failure is reported to the user and in the result.
SaveResult saveLearnFile(App& app);
// Writes every record of the store, by the same way.
SaveResult saveAllRecords(App& app);

// Before an action drops the records in hand (loading another file, a new
// file, quitting, leaving only a part of them): true when it may go on.
// Records that differ from their file are asked about first: "Ja" saves
// them and goes on only when they were saved, "Nein" goes on, "Abbruch"
// (the default) stays.
bool mayDropRecords(App& app);
