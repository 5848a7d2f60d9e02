#pragma once
// What the program is asked to do by its arguments. The program takes no
// options of Qt's and no settings; besides a learning file to open it knows
// the usual --help and --version, and --convert, which needs no window.

#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Run, Help, Version, Convert, Misuse };
    Action action = Action::Run;
    // The learning file to open in the learn mode; empty for none. Kept as
    // the bytes the system gave, so any file name can be opened.
    std::string file;
    // For Convert: file is read and written here, in the format its extension names.
    std::string convertTo;
    // For Misuse: what was wrong, in the program's words.
    std::string problem;
    // --behalten=PROZENT: the recall the review schedule aims at, in percent.
    int retentionPercent = 90;
};

inline constexpr int kMinRetentionPercent = 70;
inline constexpr int kMaxRetentionPercent = 97;

CommandLine parseCommandLine(const std::vector<std::string>& args);

// The usage text for --help and for a misused command line;
// examplesFolder is where the installed example files are.
std::string usageText(const std::string& examplesFolder, const std::string& historyFile);
// "Lernquirl VERSION" and a line on the licence.
std::string versionText();
