#include "base/TextFile.h"

#include "base/ErrorTrap.h"
#include "base/TemporaryFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileReading::FileReading(const std::string& path, std::size_t limit)
    : limit_(limit)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) fail(kFailureFileNotFound, "file not found");
    struct stat status {};
    if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) {
        toldSize_ = static_cast<std::uint64_t>(status.st_size);
        if (*toldSize_ > limit_) fail(kFailureBadFile, "file too large");
    }
}

FileReading::~FileReading()
{
    if (fd_ >= 0) ::close(fd_);
}

void FileReading::fail(int code, const char* what)
{
    failed_ = true;
    throw TrapFailure(code, what);
}

std::size_t FileReading::readSome(char* to, std::size_t room)
{
    if (room == 0) return 0;
    ssize_t n = 0;
    do n = ::read(fd_, to, room);
    while (n < 0 && errno == EINTR);
    if (n < 0) fail(kFailureBadFile, "read failure");
    const auto got = static_cast<std::size_t>(n);
    read_ += got;
    // A file that grows while it is read is read on to its end, up to the limit.
    if (read_ > limit_) fail(kFailureBadFile, "file too large");
    hasher_.add(std::string_view(to, got));
    return got;
}

void FileReading::readRestInto(std::string& to)
{
    // Room for what the file system tells is left, so that a file of tens of
    // megabytes is copied once, not again at every growth.
    std::size_t room = kPieceBytes;
    if (toldSize_ && *toldSize_ > read_) room = std::max<std::size_t>(room, *toldSize_ - read_ + 1);
    for (;;) {
        const std::size_t old = to.size();
        to.resize(old + room);
        const std::size_t got = readSome(to.data() + old, room);
        to.resize(old + got);
        if (got == 0) return;
        room = kPieceBytes;
    }
}

void FileReading::skipRest()
{
    // Usually nothing is left; a small buffer read again and again does for the rest.
    std::vector<char> piece(std::size_t{64} << 10);
    while (readSome(piece.data(), piece.size()) > 0) {
    }
}

std::uint64_t FileReading::bytesHash() const
{
    return hasher_.hash();
}

LineReader::LineReader(std::string bytes, std::size_t maxLineBytes)
    : bytes_(std::move(bytes)), end_(bytes_.size()), maxLineBytes_(maxLineBytes)
{
}

LineReader::LineReader(FileReading& file, std::size_t maxLineBytes, std::size_t pieceBytes)
    : maxLineBytes_(maxLineBytes), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)), file_(&file)
{
    // A small file needs no room for a large piece; should it grow meanwhile,
    // it is read in more pieces.
    if (const std::optional<std::uint64_t> size = file.toldSize(); size && *size >= file.bytesRead())
        pieceBytes_ = std::min<std::size_t>(pieceBytes_, *size - file.bytesRead() + 1);
    // Room for all but a byte of the longest line with its CR LF, which may
    // be in hand unread when a piece is read, and a piece after it.
    bytes_.resize(maxLineBytes_ + 1 + pieceBytes_);
}

void LineReader::refill()
{
    if (!file_ || end_ - pos_ >= maxLineBytes_ + 2) return;
    std::memmove(bytes_.data(), bytes_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    // Less than a line with its line end is in hand, so a piece always has room.
    while (end_ < maxLineBytes_ + 2) {
        const std::size_t got = file_->readSome(bytes_.data() + end_, pieceBytes_);
        if (got == 0) {
            file_ = nullptr;
            return;
        }
        end_ += got;
    }
}

bool LineReader::atEnd()
{
    refill();
    return pos_ >= end_;
}

std::string_view LineReader::inHand()
{
    refill();
    return std::string_view(bytes_).substr(pos_, end_ - pos_);
}

bool LineReader::skipPrefix(std::string_view prefix)
{
    if (!inHand().starts_with(prefix)) return false;
    pos_ += prefix.size();
    return true;
}

std::string LineReader::takeRest()
{
    std::string rest = bytes_.substr(pos_, end_ - pos_);
    if (file_) file_->readRestInto(rest);
    file_ = nullptr;
    bytes_.clear();
    pos_ = end_ = 0;
    return rest;
}

std::size_t LineReader::stopAt(char stop, std::size_t from) const
{
    // One byte, or that byte and the LF: a plain scan, as find_first_of would
    // search its set once for every byte.
    const char* const data = bytes_.data();
    const std::size_t size = end_;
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
    const bool endsLine = stop >= end_ || bytes_[stop] == '\n';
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
    std::string_view line;
    // After a refill, a line not whole in hand is longer than any line may be.
    if (!takeWholeLine(line)) throw TrapFailure(kFailureBadFile, "line too long");
    return line;
}

bool LineReader::takeWholeLine(std::string_view& line)
{
    if (pos_ >= end_) return false;
    const std::size_t start = pos_;
    const std::size_t stop = stopAt('\n', start);
    // Without its line end in hand, a line may go on in the file.
    if (stop >= end_ && file_) return false;
    const std::size_t end = textEnd(start, stop);
    checkLength(start, end);
    pos_ = stop < end_ ? stop + 1 : stop;
    line = std::string_view(bytes_).substr(start, end - start);
    return true;
}

void LineReader::readLineViews(std::size_t most, std::vector<std::string_view>& lines)
{
    if (most == 0) return;
    lines.push_back(readLineView());
    // No more is read from the file now: that would move the lines in hand.
    std::string_view line;
    while (--most > 0 && takeWholeLine(line)) lines.push_back(line);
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
        const bool closed = textStop < end_ && bytes_[textStop] == '"';
        stop = stopAt(',', closed ? textStop + 1 : textStop);
        if (!closed) textStop = textEnd(textStart, textStop);
    } else {
        stop = stopAt(',', start);
        textStop = textEnd(start, stop);
    }
    checkLength(start, textEnd(start, stop));
    pos_ = stop < end_ ? stop + 1 : stop;  // the comma or the LF
    return bytes_.substr(textStart, textStop - textStart);
}

std::string readFileBytes(const std::string& path, std::size_t limit)
{
    FileReading file(path, limit);
    std::string bytes;
    file.readRestInto(bytes);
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

    TemporaryFile file(folder);
    const int fd = file.fd();
    if (fd < 0) return WriteProblem::CannotCreate;
    // The new file takes the place of the old one, so it takes its owner
    // (where the system allows) and its permission bits too.
    if (replacing) {
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        ::fchmod(fd, newFileMode());
    }

    const int error = writeAll(fd, bytes);
    if (error != 0) return writeProblem(error);
    if (!file.replace(target)) return WriteProblem::CannotRename;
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
