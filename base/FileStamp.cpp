/*
 * Builds stamps from a file's size, modification time and byte hash, either from bytes already in
 * hand or by reading the file through. A failed open or read gives no stamp instead of a
 * TrapFailure.
 */
#include "base/FileStamp.h"

#include "base/BytesHash.h"
#include "base/ErrorTrap.h"
#include "base/TextFile.h"

#include <filesystem>
#include <limits>
#include <system_error>

std::optional<std::int64_t> modificationTicksOf(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path file(path);
    // Links are followed. A pipe ends here, before fileStampOf could block opening it.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const auto modified = std::filesystem::last_write_time(file, error);
    // The file can vanish between the two calls.
    if (error) return std::nullopt;
    return static_cast<std::int64_t>(modified.time_since_epoch().count());
}

FileStamp stampOfBytes(std::string_view bytes, std::int64_t modified)
{
    FileStamp stamp;
    stamp.size = bytes.size();
    stamp.modified = modified;
    stamp.bytesHash = bytesHash(bytes);
    return stamp;
}

FileStamp stampOfReading(const FileReading& file, std::int64_t modified)
{
    FileStamp stamp;
    stamp.size = file.bytesRead();
    stamp.modified = modified;
    stamp.bytesHash = file.bytesHash();
    return stamp;
}

std::optional<FileStamp> fileStampOf(const std::string& path)
{
    const std::optional<std::int64_t> modified = modificationTicksOf(path);
    if (!modified) return std::nullopt;
    std::optional<FileStamp> stamp;
    withErrorTrap(
        [&] {
            // Read through a piece at a time: a check before saving holds no copy of the file.
            FileReading file(path, std::numeric_limits<std::size_t>::max());
            // Size and hash cover only bytes already passed, so the stamp must wait until the end
            // is reached.
            file.skipRest();
            stamp = stampOfReading(file, *modified);
        },
        [&] { stamp.reset(); });
    return stamp;
}
