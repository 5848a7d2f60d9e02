#include "base/TextFile.h"

#include "base/ErrorTrap.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

LineReader::LineReader(std::string bytes, std::size_t maxLineBytes)
    : bytes_(std::move(bytes)), maxLineBytes_(maxLineBytes)
{
}

std::size_t LineReader::stopAt(char stop, std::size_t from) const
{
    // One byte, or that byte and the LF: a plain scan, as find_first_of would
    // search its set once for every byte.
    const char* const data = bytes_.data();
    const std::size_t size = bytes_.size();
    if (stop == '\n') {
        const void* found = from < size ? std::memchr(data + from, '\n', size - from) : nullptr;
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
    }
    std::size_t pos = from;
    while (pos < size && data[pos] != stop && data[pos] != '\n') ++pos;
    return pos;
}

std::size_t LineReader::textEnd(std::size_t from, std::size_t stop) const
{
    const bool endsLine = stop >= bytes_.size() || bytes_[stop] == '\n';
    if (endsLine && stop > from && bytes_[stop - 1] == '\r') return stop - 1;
    return stop;
}

void LineReader::checkLength(std::size_t start, std::size_t end) const
{
    if (end - start > maxLineBytes_) throw TrapFailure(kFailureBadFile, "line too long");
}

std::string LineReader::readLine()
{
    return std::string(readLineView());
}

std::string_view LineReader::readLineView()
{
    if (atEnd()) throw TrapFailure(kFailureReadPastEnd, "read past the end");
    const std::size_t start = pos_;
    const std::size_t stop = stopAt('\n', start);
    const std::size_t end = textEnd(start, stop);
    checkLength(start, end);
    pos_ = stop < bytes_.size() ? stop + 1 : stop;
    return std::string_view(bytes_).substr(start, end - start);
}

std::string LineReader::readItem()
{
    if (atEnd()) throw TrapFailure(kFailureReadPastEnd, "read past the end");
    const std::size_t start = pos_;
    const bool quoted = bytes_[start] == '"';
    std::size_t textStart = start;
    std::size_t textStop = 0;
    std::size_t stop = 0;
    if (quoted) {
        // Inside quotes a comma belongs to the text; what follows the closing
        // quote up to the comma or line end is dropped.
        textStart = start + 1;
        textStop = stopAt('"', textStart);
        const bool closed = textStop < bytes_.size() && bytes_[textStop] == '"';
        stop = stopAt(',', closed ? textStop + 1 : textStop);
        if (!closed) textStop = textEnd(textStart, textStop);
    } else {
        stop = stopAt(',', start);
        textStop = textEnd(start, stop);
    }
    checkLength(start, textEnd(start, stop));
    pos_ = stop < bytes_.size() ? stop + 1 : stop;  // the comma or the LF
    return bytes_.substr(textStart, textStop - textStart);
}

std::string readFileBytes(const std::string& path, std::size_t limit)
{
    const std::filesystem::path native(path);
    std::error_code ec;
    const auto size = std::filesystem::file_size(native, ec);
    if (!ec && size > limit) throw TrapFailure(kFailureBadFile, "file too large");
    std::ifstream in(native, std::ios::binary);
    if (!in) throw TrapFailure(kFailureFileNotFound, "file not found");
    // Read straight into a text of the size the file system tells: a file
    // of tens of megabytes is then copied once, not again at every growth.
    std::string bytes(ec ? 0 : static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // A file that grows while it is read, or tells no size, is read on to its end.
    std::array<char, 65536> buffer;
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > limit) throw TrapFailure(kFailureBadFile, "file too large");
    }
    if (in.bad()) throw TrapFailure(kFailureBadFile, "read failure");
    return bytes;
}

namespace {

namespace fs = std::filesystem;

// Follows a chain of symbolic links to the file it finally names, which need
// not exist yet: saving through a link writes that file and keeps the link.
std::optional<fs::path> resolveLinks(fs::path target)
{
    constexpr int kMaxHops = 40;  // as many as the system itself follows
    for (int hop = 0; hop < kMaxHops; ++hop) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(target, ec);
        if (ec || !fs::is_symlink(status)) return target;
        const fs::path link = fs::read_symlink(target, ec);
        if (ec) return std::nullopt;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return std::nullopt;
}

// A file without any write bit was made read-only on purpose, and stays so
// even for a user the system would let write it anyway.
bool mayReplace(const fs::path& target, const struct stat& old)
{
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return ::access(target.c_str(), W_OK) == 0;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

WriteProblem writeProblem(int error)
{
    if (error == ENOSPC || error == EDQUOT) return WriteProblem::NoSpace;
    return WriteProblem::Incomplete;
}

// Writes all bytes; the result is 0 or the errno of the first failure.
int writeAll(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        written += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The rename is only lasting once the folder holding the new entry is on disk.
void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

WriteProblem writeFileAtomically(const std::string& path, const std::string& bytes)
{
    const std::optional<fs::path> resolved = resolveLinks(fs::path(path));
    if (!resolved) return WriteProblem::LinkLeadsNowhere;
    const fs::path& target = *resolved;
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISREG(old.st_mode) && !mayReplace(target, old)) return WriteProblem::ReadOnly;

    std::string pattern = (folder / ".lernquirl-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return WriteProblem::CannotCreate;
    // The new file takes the place of the old one, so it takes its owner
    // (where the system allows) and its permission bits too.
    if (replacing) {
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        ::fchmod(fd, newFileMode());
    }

    int error = writeAll(fd, bytes);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        std::remove(pattern.c_str());
        return writeProblem(error);
    }
    if (std::rename(pattern.c_str(), target.c_str()) != 0) {
        std::remove(pattern.c_str());
        return WriteProblem::CannotRename;
    }
    syncFolder(folder);
    return WriteProblem::None;
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    const fs::path native = fs::path(path);
    if (fs::is_directory(native, ec)) return false;
    return fs::exists(fs::symlink_status(native, ec));
}

bool isSameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    const bool same = fs::equivalent(fs::path(a), fs::path(b), ec);
    return !ec && same;
}

std::optional<std::uint64_t> freeBytesOf(const fs::space_info& space)
{
    constexpr auto kUnknown = static_cast<std::uintmax_t>(-1);
    if (space.capacity == 0 || space.capacity == kUnknown || space.available == kUnknown) return std::nullopt;
    return space.available;
}

std::optional<std::uint64_t> freeBytesIn(const std::string& folder)
{
    std::error_code ec;
    const fs::path path = folder.empty() ? fs::current_path(ec) : fs::path(folder);
    const fs::space_info space = fs::space(path, ec);
    if (ec) return std::nullopt;
    return freeBytesOf(space);
}

bool makeFolderOfFileCurrent(const std::string& path)
{
    std::error_code ec;
    const fs::path folder = fs::absolute(fs::path(path), ec).parent_path();
    if (ec || !fs::is_directory(folder, ec)) return false;
    fs::current_path(folder, ec);
    return !ec;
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
