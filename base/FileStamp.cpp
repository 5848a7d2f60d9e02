/*
 * Takes a file's stamp by checking its type, then its time, then reading it whole; a failure on
 * the way gives none, not a partial stamp.
 */
#include "base/FileStamp.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

std::optional<FileStamp> fileStampOf(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path file(path);
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    FileStamp stamp;
    stamp.size = bytes.size();
    stamp.modified = static_cast<std::int64_t>(modified.time_since_epoch().count());
    // std::hash promises equal results only within one program run, so stamps must not be stored.
    stamp.bytesHash = std::hash<std::string_view>{}(bytes);
    return stamp;
}
