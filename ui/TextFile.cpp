#include "ui/TextFile.h"

#include "ui/Cp1252.h"
#include "ui/ErrorTrap.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

LineReader::LineReader(std::string bytes, std::size_t maxLineBytes)
    : bytes_(std::move(bytes)), maxLineBytes_(maxLineBytes)
{
}

void LineReader::checkLength(std::size_t start) const
{
    if (pos_ - start > maxLineBytes_) throw TrapFailure(kFailureBadFile, "Zeile zu lang");
}

std::string LineReader::readLine()
{
    if (atEnd()) throw TrapFailure(kFailureReadPastEnd, "Dateiende");
    const std::size_t start = pos_;
    std::size_t end = bytes_.find('\n', pos_);
    if (end == std::string::npos) end = bytes_.size();
    pos_ = end;
    checkLength(start);
    std::string line = bytes_.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos_ = end < bytes_.size() ? end + 1 : end;
    return line;
}

std::string LineReader::readItem()
{
    if (atEnd()) throw TrapFailure(kFailureReadPastEnd, "Dateiende");
    const std::size_t start = pos_;
    std::string item;
    bool quoted = false;
    if (bytes_[pos_] == '"') {
        quoted = true;
        ++pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != '"' && bytes_[pos_] != '\n') item += bytes_[pos_++];
        if (pos_ < bytes_.size() && bytes_[pos_] == '"') ++pos_;
    }
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && bytes_[pos_] != '\n') {
        if (!quoted) item += bytes_[pos_];
        ++pos_;
    }
    checkLength(start);
    if (!quoted && !item.empty() && item.back() == '\r' && (pos_ >= bytes_.size() || bytes_[pos_] == '\n'))
        item.pop_back();
    if (pos_ < bytes_.size()) ++pos_;  // the comma or the LF
    return item;
}

std::string readFileBytes(const std::string& path, std::size_t limit)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TrapFailure(kFailureFileNotFound, "Datei nicht gefunden");
    std::string bytes;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > limit) throw TrapFailure(kFailureBadFile, "Datei zu gross");
    }
    if (in.bad()) throw TrapFailure(kFailureBadFile, "Lesefehler");
    return bytes;
}

std::string writeFileAtomically(const std::string& path, const std::string& bytes)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ".lernquirl-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return cp1252FromUtf8("Die Datei konnte nicht angelegt werden.");

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool synced = written == bytes.size() && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        std::remove(pattern.c_str());
        return cp1252FromUtf8("Die Datei konnte nicht vollständig geschrieben werden.");
    }
    // Keep the permissions of a file we replace; a new file gets the usual ones.
    std::error_code ec;
    const auto perms = fs::exists(target, ec) ? fs::status(target, ec).permissions()
                                              : (fs::perms::owner_read | fs::perms::owner_write |
                                                 fs::perms::group_read | fs::perms::others_read);
    fs::permissions(pattern, perms, ec);
    if (std::rename(pattern.c_str(), path.c_str()) != 0) {
        std::remove(pattern.c_str());
        return cp1252FromUtf8("Die Datei konnte nicht unter ihrem Namen abgelegt werden.");
    }
    return {};
}

std::string joinCrLf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}
