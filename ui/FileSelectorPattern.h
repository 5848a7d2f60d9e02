#pragma once
// How the file selector reads its first argument: a folder followed by either a
// file-name pattern ("*.LQ*") or a proposed file name ("basis.LQC"). Plain C++,
// so the split is tested without a dialog.

#include <string>
#include <string_view>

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
