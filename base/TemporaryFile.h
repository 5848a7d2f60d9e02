#pragma once
// The new contents of a file, written before they take the file's name, so
// that a save killed half way leaves nothing behind. Where the file system
// allows it, the new file has no name at all until it is complete; elsewhere
// it has a hidden one (".lernquirl-" and six characters) that the next save
// in that folder clears away once no running program holds it.

#include <filesystem>
#include <string>

class TemporaryFile {
public:
    // Clears the hidden files of killed saves in the folder first.
    explicit TemporaryFile(const std::filesystem::path& folder);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // -1 when no file could be made in the folder.
    int fd() const { return fd_; }
    // Gives the complete file the target's name, in one step that replaces
    // what had it. False when it could not.
    bool replace(const std::filesystem::path& target);

private:
    std::filesystem::path folder_;
    std::string name_;  // the hidden name, while the file has one
    int fd_ = -1;
};

// Removes the hidden files that saves killed in that folder left behind;
// a file that a running save still holds stays.
void removeStaleTemporaryFiles(const std::filesystem::path& folder);
