#pragma once
// Sequential reading of a text file held in memory, and safe writing.
// Reading past the end is a trap failure, as the file format expects.
// Paths are the file system's own bytes, handed to it unchanged.

#include <cstddef>
#include <string>
#include <vector>

class LineReader {
public:
    // Lines longer than maxLineBytes (not counting the line end) are a read
    // failure, so no file can make the program hold unbounded memory.
    explicit LineReader(std::string bytes, std::size_t maxLineBytes = 65536);

    // Up to the next LF, without it and without a CR right before it.
    std::string readLine();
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
// target only when everything was written. On failure the old file stays and
// the reason is returned in German; on success the result is empty.
std::string writeFileAtomically(const std::string& path, const std::string& bytes);

// Joins lines with CR LF after every line, the last one included.
std::string joinCrLf(const std::vector<std::string>& lines);
