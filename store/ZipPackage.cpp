/*
 * Opens a ZIP package from disk or from memory through minizip, lists its entry names and unpacks
 * single entries under a size limit. Both ways of opening first check the end record in the last
 * bytes, so that a directory declared too large is refused before minizip walks it; then readNames
 * settles the status. contains and namesPlacesOutside use the listed names alone, while read also
 * needs the open archive. For a package in memory, minizip works through callbacks on a
 * MemoryFile, which the package owns and which must outlive the archive handle.
 */
#include "store/ZipPackage.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>

namespace {

constexpr std::string_view kEndSignature("PK\x05\x06", 4);
constexpr std::size_t kEndRecordBytes = 22;
constexpr std::size_t kLongestComment = 0xFFFF;
// The end record may be followed by a comment of up to 65535 bytes, so the last 65557 bytes reach
// back far enough to hold the whole record.
constexpr std::size_t kTailBytes = kEndRecordBytes + kLongestComment;
constexpr std::size_t kLongestName = 0xFFFF;

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t width)
{
    std::uint32_t value = 0;
    // Goes from the highest byte down: 0x34 0x12 gives 0x12 first, then 0x1234. The caller makes
    // sure that at + width lies within the bytes, and width is at most 4.
    for (std::size_t i = width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The last bytes of the file, where the end record of a ZIP file lies.
std::string fileTail(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // An unreadable file gives an empty tail, which passes the directory check; opening it then
    // fails and leaves the package Broken.
    if (!in) return {};
    const std::streamoff size = in.tellg();
    if (size <= 0) return {};
    const std::streamoff length = std::min<std::streamoff>(size, static_cast<std::streamoff>(kTailBytes));
    std::string tail(static_cast<std::size_t>(length), '\0');
    in.seekg(size - length);
    in.read(tail.data(), length);
    if (!in) return {};
    return tail;
}

bool isOutsideStep(std::string_view name)
{
    if (name.empty()) return false;
    if (name.front() == '/' || name.front() == '\\') return true;
    if (name.size() >= 2 && name[1] == ':') return true;  // a drive letter
    std::size_t start = 0;
    // Compares whole steps between slashes of either kind: "a/../b" is caught at its second step,
    // while "a..b/c" passes. start may equal the size after a trailing slash, where substr still
    // gives an empty step.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// ---- A package in memory, as minizip's file functions

using MemoryFile = ZipPackage::MemoryFile;

voidpf openMemory(voidpf opaque, const void*, int)
{
    // The opaque pointer is the MemoryFile itself and doubles as the stream; the path is ignored.
    return opaque;
}

uLong readMemory(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* file = static_cast<MemoryFile*>(stream);
    // Gives fewer bytes than asked for near the end. The subtraction relies on position never
    // passing the size, which seekMemory and this clamp ensure.
    const std::size_t count = std::min<std::size_t>(size, file->bytes.size() - file->position);
    std::memcpy(buffer, file->bytes.data() + file->position, count);
    file->position += count;
    return static_cast<uLong>(count);
}

uLong writeNothing(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T tellMemory(voidpf, voidpf stream)
{
    return static_cast<MemoryFile*>(stream)->position;
}

long seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* file = static_cast<MemoryFile*>(stream);
    std::uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = file->position;
    if (origin == ZLIB_FILEFUNC_SEEK_END) base = file->bytes.size();
    // Compares with the room left before adding, so a huge offset cannot wrap. In 100 bytes at
    // position 90, an offset of 10 is accepted and 11 is refused; from the end, only 0 is.
    if (offset > file->bytes.size() - std::min<std::uint64_t>(base, file->bytes.size())) return -1;
    file->position = static_cast<std::size_t>(base + offset);
    return 0;
}

int closeMemory(voidpf, voidpf)
{
    // Nothing to release: the MemoryFile belongs to the package.
    return 0;
}

int noError(voidpf, voidpf)
{
    return 0;
}

}  // namespace

bool isZip(std::string_view bytes)
{
    // A ZIP file without entries starts directly with its end record.
    return bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4) || bytes.substr(0, 4) == kEndSignature;
}

bool zipDirectoryWithinLimits(std::string_view tail)
{
    if (tail.size() < kEndRecordBytes) return true;  // no ZIP file: the reader refuses it
    // Searches backwards, so the signature nearest the end counts. Starting no later than 22 bytes
    // before the end keeps the fields read below, up to at + 20, inside the tail.
    for (std::size_t at = tail.size() - kEndRecordBytes + 1; at-- > 0;) {
        if (tail.substr(at, 4) != kEndSignature) continue;
        const std::uint32_t entries = littleEndian(tail, at + 10, 2);
        const std::uint32_t directoryBytes = littleEndian(tail, at + 12, 4);
        const std::uint32_t directoryOffset = littleEndian(tail, at + 16, 4);
        // Values at their maximum stand for ZIP64 records, which no word list needs.
        if (entries == 0xFFFF || directoryBytes == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) return false;
        return directoryBytes <= kMaxZipDirectoryBytes;
    }
    return true;  // no end record: the reader refuses the file itself
}

ZipPackage ZipPackage::openFile(const std::string& path)
{
    ZipPackage package;
    // Must come before unzOpen64, which already works on the directory this check is about.
    if (!zipDirectoryWithinLimits(fileTail(path))) {
        package.status_ = ZipOpenStatus::TooLarge;
        return package;
    }
    package.archive_ = unzOpen64(path.c_str());
    package.readNames();
    return package;
}

ZipPackage ZipPackage::openBytes(std::string bytes)
{
    ZipPackage package;
    if (!isZip(bytes)) {
        package.status_ = ZipOpenStatus::NotZip;
        return package;
    }
    const std::string_view all = bytes;
    if (!zipDirectoryWithinLimits(all.substr(all.size() - std::min(all.size(), kTailBytes)))) {
        package.status_ = ZipOpenStatus::TooLarge;
        return package;
    }
    package.memory_ = std::make_unique<MemoryFile>(MemoryFile{std::move(bytes), 0});
    // The order follows the members of minizip's struct, with the opaque pointer last. It points
    // to the heap object, so it stays valid when the package is moved.
    zlib_filefunc64_def functions{openMemory, readMemory,  writeNothing, tellMemory,
                                  seekMemory, closeMemory, noError,      package.memory_.get()};
    package.archive_ = unzOpen2_64("", &functions);
    package.readNames();
    return package;
}

void ZipPackage::readNames()
{
    // Stands until the loop has ended, so the early returns below leave the package Broken.
    status_ = ZipOpenStatus::Broken;
    if (!archive_) return;
    std::string name(kLongestName + 1, '\0');
    for (int found = unzGoToFirstFile(archive_); found == UNZ_OK; found = unzGoToNextFile(archive_)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(archive_, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
            return;
        // The length comes from the directory entry, not from a closing zero byte, and is held to
        // what the buffer can contain.
        names_.emplace_back(name.data(), std::min<std::size_t>(info.size_filename, kLongestName));
    }
    status_ = ZipOpenStatus::Opened;
}

ZipPackage::ZipPackage(ZipPackage&& other) noexcept
    : status_(other.status_),
      memory_(std::move(other.memory_)),
      archive_(std::exchange(other.archive_, nullptr)),
      names_(std::move(other.names_))
{
}

ZipPackage& ZipPackage::operator=(ZipPackage&& other) noexcept
{
    if (this == &other) return *this;
    // Close the old archive before memory_ is replaced, because minizip still calls back into the
    // old MemoryFile while closing. Taking the handle with exchange then leaves null in the other
    // package, so the handle is closed only once.
    if (archive_) unzClose(archive_);
    status_ = other.status_;
    memory_ = std::move(other.memory_);
    archive_ = std::exchange(other.archive_, nullptr);
    names_ = std::move(other.names_);
    return *this;
}

ZipPackage::~ZipPackage()
{
    // The body runs before the members are destroyed, so memory_ is still there for the closing
    // callbacks.
    if (archive_) unzClose(archive_);
}

bool ZipPackage::namesPlacesOutside() const
{
    return std::any_of(names_.begin(), names_.end(), [](const std::string& name) { return isOutsideStep(name); });
}

bool ZipPackage::contains(std::string_view name) const
{
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

Unpacked ZipPackage::read(std::string_view name, std::size_t limit) const
{
    Unpacked result;
    // A package that did not open, or a name not listed, gives the default Broken result. The
    // method is const but moves the archive's current entry, so calls must not overlap.
    if (!archive_ || !contains(name)) return result;
    // Case-sensitive, as the names were listed.
    if (unzLocateFile(archive_, std::string(name).c_str(), 1) != UNZ_OK) return result;
    if (unzOpenCurrentFile(archive_) != UNZ_OK) return result;  // encrypted, or a method zlib lacks
    std::array<char, 64 * 1024> buffer;
    int got = 0;
    while ((got = unzReadCurrentFile(archive_, buffer.data(), buffer.size())) > 0) {
        // With a limit of 100000 and 65536 bytes held, 34464 more fit; a larger piece ends the
        // read as TooLarge before it is appended.
        if (static_cast<std::size_t>(got) > limit - result.bytes.size()) {
            unzCloseCurrentFile(archive_);
            result.bytes.clear();
            result.status = UnpackStatus::TooLarge;
            return result;
        }
        result.bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    // Closing a file read to its end checks its checksum.
    const bool whole = got == 0 && unzCloseCurrentFile(archive_) == UNZ_OK;
    // After a read error the close above was skipped, so the entry is closed here; either way it
    // is closed once.
    if (got != 0) unzCloseCurrentFile(archive_);
    if (!whole) {
        result.bytes.clear();
        return result;
    }
    result.status = UnpackStatus::Unpacked;
    return result;
}
