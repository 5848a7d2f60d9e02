/*
 * Reads text from memory by line or by comma-separated item, and writes files so that a failed
 * write leaves the old one in place. LineReader keeps its place in pos_, which both reads share,
 * so they can be mixed: a readLine after a readItem that ended at a comma takes the rest of that
 * line. Read errors are thrown as TrapFailure, while writeFileAtomically returns its own as text.
 */
#include "ui/TextFile.h"

#include "ui/ErrorTrap.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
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
    // A CR before a comma stays part of the text; before the LF or the end of the bytes it is cut.
    // Testing stop > from keeps an empty first line from looking at the byte before index 0.
    if (endsLine && stop > from && bytes_[stop - 1] == '\r') return stop - 1;
    return stop;
}

void LineReader::checkLength(std::size_t start, std::size_t end) const
{
    if (end - start > maxLineBytes_) throw TrapFailure(kFailureBadFile, "Zeile zu lang");
}

std::string LineReader::readLine()
{
    if (atEnd()) throw TrapFailure(kFailureReadPastEnd, "Dateiende");
    const std::size_t start = pos_;
    const std::size_t stop = stopAt('\n', start);
    const std::size_t end = textEnd(start, stop);
    // Checked before pos_ moves, so a line that is too long leaves the reader where it was.
    checkLength(start, end);
    pos_ = stop < bytes_.size() ? stop + 1 : stop;
    return bytes_.substr(start, end - start);
}

// For the bytes "Ja, gern",7 the text starts at 1 and ends at the quote at 9, the comma at 10 is
// the stop, and the next read begins at 11.
std::string LineReader::readItem()
{
    if (atEnd()) throw TrapFailure(kFailureReadPastEnd, "Dateiende");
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
        // Without a closing quote the text runs to the line end, less its CR.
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
    // file_size returns the largest possible value on an error, so ec is tested first; a missing
    // file then reaches the open below and is reported as not found.
    if (!ec && size > limit) throw TrapFailure(kFailureBadFile, "Datei zu gross");
    std::ifstream in(native, std::ios::binary);
    if (!in) throw TrapFailure(kFailureFileNotFound, "Datei nicht gefunden");
    std::string bytes;
    std::vector<char> buffer(65536);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
        // Checked again while reading, as the size may have been unknown or the file may have
        // grown since.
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
    // A rename works within one file system, so the temporary file sits beside the target. mkstemp
    // replaces the X's in pattern, which from then on holds the real name.
    std::string pattern = (folder / ".lernquirl-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return "Die Datei konnte nicht angelegt werden.";

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool synced = written == bytes.size() && ::fsync(fd) == 0;
    // A statement of its own, so that the descriptor is closed after a failed sync too.
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        std::remove(pattern.c_str());
        return "Die Datei konnte nicht vollständig geschrieben werden.";
    }
    // Keep the permissions of a file we replace; a new file gets the usual ones.
    std::error_code ec;
    const auto perms =
        fs::exists(target, ec)
            ? fs::status(target, ec).permissions()
            : (fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    // mkstemp creates the file for its owner alone, so the permissions are set before the file
    // takes the target's name.
    fs::permissions(pattern, perms, ec);
    if (std::rename(pattern.c_str(), target.c_str()) != 0) {
        std::remove(pattern.c_str());
        return "Die Datei konnte nicht unter ihrem Namen abgelegt werden.";
    }
    return {};
}

// No lines give an empty text; a single empty line gives one CR LF.
std::string joinCrLf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}
