#pragma once
// Sequential reading of a text file held in memory, and safe writing.
// Reading past the end is a trap failure, as the file format expects.
// Paths are the file system's own bytes, handed to it unchanged.

#include "base/FileName.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LineReader {
public:
    // Lines longer than maxLineBytes (not counting the line end) are a read
    // failure, so no file can make the program hold unbounded memory.
    explicit LineReader(std::string bytes, std::size_t maxLineBytes = 65536);

    // Up to the next LF, without it and without a CR right before it.
    std::string readLine();
    // The same without a copy: the view holds while the reader lives.
    std::string_view readLineView();
    // Up to the next comma or line end (consumed), enclosing quotes dropped.
    std::string readItem();
    bool atEnd() const { return pos_ >= bytes_.size(); }

private:
    // The position of the next stop byte or LF (only LF when stop is LF), or the end.
    std::size_t stopAt(char stop, std::size_t from) const;
    // The end of the text that ends at stop, without a CR that ends the line.
    std::size_t textEnd(std::size_t from, std::size_t stop) const;
    void checkLength(std::size_t start, std::size_t end) const;

    std::string bytes_;
    std::size_t pos_ = 0;
    std::size_t maxLineBytes_;
};

// Whole file, or a TrapFailure when it cannot be opened or read, or is larger
// than limit (checked before anything is read where the size is known).
std::string readFileBytes(const std::string& path, std::size_t limit);

// Writes to a temporary file in the target folder and renames it over the
// target only when everything was written. A symbolic link is written
// through: the file it points to is replaced, in that file's folder, and the
// link stays. The old file's permission bits are kept; a file nobody may
// write to is left alone. On failure the old file stays and the result says why.
enum class WriteProblem {
    None,              // written in full and in place
    LinkLeadsNowhere,  // a symbolic link whose target does not exist
    ReadOnly,          // the old file may not be replaced
    CannotCreate,      // no new file could be made in the folder
    NoSpace,           // the file system ran full
    Incomplete,        // writing failed part way
    CannotRename,      // the new file could not take the old one's name
};
WriteProblem writeFileAtomically(const std::string& path, const std::string& bytes);

// Whether a file of that name exists (a dangling link counts too, a folder not).
bool fileExists(const std::string& path);
// Whether both paths name one file, however they are spelt or linked.
bool isSameFile(const std::string& a, const std::string& b);

// Free bytes for the folder's file system, or none where the file system
// does not tell (it reports no size at all, or the query fails).
std::optional<std::uint64_t> freeBytesIn(const std::string& folder);
std::optional<std::uint64_t> freeBytesOf(const std::filesystem::space_info& space);

// Makes the folder of the file the current folder, as choosing the file in
// the file selector does; false when there is no such folder.
bool makeFolderOfFileCurrent(const std::string& path);

// Joins lines with CR LF after every line, the last one included.
std::string joinCrLf(const std::vector<std::string>& lines);
