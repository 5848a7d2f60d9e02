#pragma once
// A ZIP package of another program (an Anki package, a Mnemosyne card set),
// opened with zlib's minizip for reading single entries into memory. Nothing is ever
// unpacked to disk. Limits: a central directory that needs no ZIP64 records
// and holds at most kMaxZipDirectoryBytes, and entries read only up to a
// limit on the bytes that actually come out.

#include "store/Unpacking.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxZipDirectoryBytes = std::size_t{16} << 20;

enum class ZipOpenStatus { Opened, NotZip, TooLarge, Broken };

bool isZip(std::string_view bytes);

class ZipPackage {
public:
    static ZipPackage openFile(const std::string& path);
    static ZipPackage openBytes(std::string bytes);

    ZipPackage(ZipPackage&&) noexcept;
    ZipPackage& operator=(ZipPackage&&) noexcept;
    ~ZipPackage();

    ZipOpenStatus status() const { return status_; }
    // The names of the entries, as they are stored.
    const std::vector<std::string>& names() const { return names_; }
    // Whether any entry names a place outside the package: an absolute path,
    // a drive, or a ".." step.
    bool namesPlacesOutside() const;
    bool contains(std::string_view name) const;
    // The entry's bytes; TooLarge as soon as more than limit came out.
    Unpacked read(std::string_view name, std::size_t limit) const;

    // Where the reading of a package in memory stands.
    struct MemoryFile {
        std::string bytes;
        std::size_t position = 0;
    };

private:
    ZipPackage() = default;
    void readNames();

    ZipOpenStatus status_ = ZipOpenStatus::Broken;
    std::unique_ptr<MemoryFile> memory_;  // a package in memory, at a fixed place for the reader
    void* archive_ = nullptr;
    std::vector<std::string> names_;
};

// Whether the end of a ZIP file (its last 64 KiB or so) announces a central
// directory within the limits; false also for ZIP64 packages.
bool zipDirectoryWithinLimits(std::string_view tail);
