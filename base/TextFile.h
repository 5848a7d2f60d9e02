#pragma once
// Sequential reading of a text file held in memory, and safe writing.
// Reading past the end is a trap failure, as the file format expects.
// Paths are the file system's own bytes, handed to it unchanged.

#include "base/BytesHash.h"
#include "base/FileName.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A file read a piece at a time, so that a file of tens of megabytes needs
// no copy of itself in memory. What passes is counted and hashed for the
// file's stamp. A failure to read, or more bytes than the limit, is a
// TrapFailure, and failed() tells it afterwards too.
class FileReading {
public:
    // Enough lines at a time of a file of long texts to convert them on
    // several cores, little memory beside the texts themselves.
    static constexpr std::size_t kPieceBytes = std::size_t{4} << 20;

    // A TrapFailure when the file cannot be opened or is larger than limit.
    FileReading(const std::string& path, std::size_t limit);
    ~FileReading();
    FileReading(const FileReading&) = delete;
    FileReading& operator=(const FileReading&) = delete;

    // Up to `room` further bytes into `to`; 0 only at the end of the file.
    std::size_t readSome(char* to, std::size_t room);
    // All bytes not yet read, appended.
    void readRestInto(std::string& to);
    // Reads the rest only to count and hash it.
    void skipRest();

    std::uint64_t bytesRead() const { return read_; }
    std::uint64_t bytesHash() const;
    // The size the file system told when the file was opened, if it told one.
    std::optional<std::uint64_t> toldSize() const { return toldSize_; }
    bool failed() const { return failed_; }

private:
    [[noreturn]] void fail(int code, const char* what);

    int fd_ = -1;
    std::size_t limit_;
    std::uint64_t read_ = 0;
    std::optional<std::uint64_t> toldSize_;
    bool failed_ = false;
    BytesHasher hasher_;
};

class LineReader {
public:
    // Lines longer than maxLineBytes (not counting the line end) are a read
    // failure, so no file can make the program hold unbounded memory.
    explicit LineReader(std::string bytes, std::size_t maxLineBytes = 65536);
    // Reads the file as it goes, pieceBytes at a time, holding no more than
    // a piece and the longest line.
    explicit LineReader(FileReading& file, std::size_t maxLineBytes = 65536,
                        std::size_t pieceBytes = FileReading::kPieceBytes);

    // Up to the next LF, without it and without a CR right before it.
    std::string readLine();
    // The same without a copy: the view holds until the next read.
    std::string_view readLineView();
    // Up to `most` lines at once without a copy, appended to `lines`: one as
    // readLineView reads it, and then those that are whole in hand already.
    // The views hold until the next read. A failure after some lines leaves
    // them appended.
    void readLineViews(std::size_t most, std::vector<std::string_view>& lines);
    // Up to the next comma or line end (consumed), enclosing quotes dropped.
    std::string readItem();
    bool atEnd();
    // The bytes not yet read that are in hand: all of them when reading
    // bytes, at least one whole line (when there is one) when reading a file.
    std::string_view inHand();
    // Passes over prefix where the bytes not yet read begin with it.
    bool skipPrefix(std::string_view prefix);
    // All bytes not yet read, the rest of the file included.
    std::string takeRest();

private:
    // Reads on from the file while less than a whole line of the longest
    // kind may be in hand.
    void refill();
    // The position of the next stop byte or LF (only LF when stop is LF), or the end.
    std::size_t stopAt(char stop, std::size_t from) const;
    // The end of the text that ends at stop, without a CR that ends the line.
    std::size_t textEnd(std::size_t from, std::size_t stop) const;
    void checkLength(std::size_t start, std::size_t end) const;
    // The next line when all of it is in hand, consumed; false otherwise.
    bool takeWholeLine(std::string_view& line);

    // The bytes in hand are bytes_[pos_, end_); beyond end_ lies room for
    // the next piece of the file.
    std::string bytes_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::size_t maxLineBytes_;
    std::size_t pieceBytes_ = 0;
    FileReading* file_ = nullptr;  // none once the file has been read to its end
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
