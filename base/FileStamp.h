#pragma once
// What a file on disk was when the program last read or wrote it, so that a
// save can tell whether someone else has written it since: another window of
// the program, or another program.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class FileReading;

struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // the file system's modification time, in its own ticks
    std::uint64_t bytesHash = 0;  // the bytes themselves, for a change within one tick

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file as it is now; none when it cannot be read (it is
// gone, or is no regular file).
std::optional<FileStamp> fileStampOf(const std::string& path);

// The modification time alone, taken before a file is read so that a stamp
// can be made from the bytes read without reading them a second time: a file
// written meanwhile then tells by its time that it has changed.
std::optional<std::int64_t> modificationTicksOf(const std::string& path);
FileStamp stampOfBytes(std::string_view bytes, std::int64_t modified);
// The same of the bytes a reading has passed, which are then the whole file.
FileStamp stampOfReading(const FileReading& file, std::int64_t modified);
