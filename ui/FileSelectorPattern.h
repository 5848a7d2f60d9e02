#pragma once
// How the file selector reads its first argument: a folder followed by either a
// file-name pattern ("*.LQ*") or a proposed file name ("basis.LQC"). Plain C++,
// so the split is tested without a dialog.

#include "base/FileName.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kDefaultNameLimit = 19;

struct FileSelectorRequest {
    std::string folder;         // "" means the current folder
    std::string pattern;        // the filter, also shown as its description
    std::string fileName;       // preset in the name field
    bool proposedName = false;  // fileName is a proposal to select, not a default typed in
};

// Splits at the last "/": backslash and colon are ordinary characters of a
// file name here ("Lektion 3:Verben.LQO"). An
// empty pattern or one starting with "." becomes "*.*". A name without a
// wildcard is the proposal itself and the filter lists its kind of file; with a
// wildcard the default name (cut to 19 characters) fills the name field.
FileSelectorRequest splitFileSelectorPattern(std::string_view pathAndPattern, std::string_view defaultName);

// The pattern as a case-blind wildcard for the file list: "*.LQ*" lists
// "vokabeln.lqo" too. "*.*" lists every file, names without a dot included.
std::string caseBlindWildcard(std::string_view pattern);

// The patterns the selector lists when it opens a file: a learning file may
// also be read from a table or from another program's word list, so those
// stand beside the learning files.
std::vector<std::string> openPatterns(std::string_view pattern);

// A type the selector offers when saving: its description and the extension
// of the files it writes.
struct SaveType {
    std::string description;
    std::string extension;
};

// What the three types are called; the description adds the pattern.
struct SaveTypeNames {
    std::string learnFile;
    std::string tabTable;
    std::string csvTable;
};

// The learning file (of the kind the pattern proposes: .LQO, .LQC or .LQM),
// then the tab table and the CSV table.
std::vector<SaveType> saveTypesFor(std::string_view pattern, const SaveTypeNames& names);

// The path the chosen save type gives: an extension of a learning file or a
// table typed by the user decides by itself; otherwise a table type appends its
// extension, and a learning file keeps the name as typed.
std::string savePathFor(std::string_view path, const SaveType& type);
