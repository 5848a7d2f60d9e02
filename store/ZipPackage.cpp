#include "store/ZipPackage.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <utility>

namespace {

constexpr std::string_view kEndSignature("PK\x05\x06", 4);
constexpr std::size_t kEndRecordBytes = 22;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr std::size_t kTailBytes = kEndRecordBytes + kLongestComment;

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t width)
{
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The last bytes of the file, where the end record of a ZIP file lies.
std::string fileTail(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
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
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool isZip(std::string_view bytes)
{
    return bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4) || bytes.substr(0, 4) == kEndSignature;
}

bool zipDirectoryWithinLimits(std::string_view tail)
{
    if (tail.size() < kEndRecordBytes) return true;  // no ZIP file: libzip refuses it
    for (std::size_t at = tail.size() - kEndRecordBytes + 1; at-- > 0;) {
        if (tail.substr(at, 4) != kEndSignature) continue;
        const std::uint32_t entries = littleEndian(tail, at + 10, 2);
        const std::uint32_t directoryBytes = littleEndian(tail, at + 12, 4);
        const std::uint32_t directoryOffset = littleEndian(tail, at + 16, 4);
        // Values at their maximum stand for ZIP64 records, which no word list needs.
        if (entries == 0xFFFF || directoryBytes == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) return false;
        return directoryBytes <= kMaxZipDirectoryBytes;
    }
    return true;  // no end record: libzip refuses the file itself
}

ZipPackage ZipPackage::openFile(const std::string& path)
{
    ZipPackage package;
    if (!zipDirectoryWithinLimits(fileTail(path))) {
        package.status_ = ZipOpenStatus::TooLarge;
        return package;
    }
    zip_error_t error;
    zip_error_init(&error);
    package.open(zip_source_file_create(path.c_str(), 0, -1, &error));
    zip_error_fini(&error);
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
    package.bytes_ = std::make_unique<std::string>(std::move(bytes));
    zip_error_t error;
    zip_error_init(&error);
    package.open(zip_source_buffer_create(package.bytes_->data(), package.bytes_->size(), 0, &error));
    zip_error_fini(&error);
    return package;
}

void ZipPackage::open(zip_source_t* source)
{
    status_ = ZipOpenStatus::Broken;
    if (!source) return;
    zip_error_t error;
    zip_error_init(&error);
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!archive_) {
        zip_source_free(source);  // still ours when the open failed
        status_ = code == ZIP_ER_NOZIP ? ZipOpenStatus::NotZip : ZipOpenStatus::Broken;
        return;
    }
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        names_.emplace_back(name ? name : "");
    }
    status_ = ZipOpenStatus::Opened;
}

ZipPackage::ZipPackage(ZipPackage&& other) noexcept
    : status_(other.status_),
      bytes_(std::move(other.bytes_)),
      archive_(std::exchange(other.archive_, nullptr)),
      names_(std::move(other.names_))
{
}

ZipPackage& ZipPackage::operator=(ZipPackage&& other) noexcept
{
    if (this == &other) return *this;
    if (archive_) zip_discard(archive_);
    status_ = other.status_;
    bytes_ = std::move(other.bytes_);
    archive_ = std::exchange(other.archive_, nullptr);
    names_ = std::move(other.names_);
    return *this;
}

ZipPackage::~ZipPackage()
{
    if (archive_) zip_discard(archive_);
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
    const auto found = std::find(names_.begin(), names_.end(), name);
    if (!archive_ || found == names_.end()) return result;
    const auto index = static_cast<zip_uint64_t>(found - names_.begin());
    zip_file_t* file = zip_fopen_index(archive_, index, 0);
    if (!file) return result;
    std::array<char, 64 * 1024> buffer;
    while (true) {
        const zip_int64_t got = zip_fread(file, buffer.data(), buffer.size());
        if (got < 0) {
            result.bytes.clear();
            zip_fclose(file);
            return result;  // broken data or a wrong checksum
        }
        if (got == 0) break;
        if (static_cast<std::size_t>(got) > limit - result.bytes.size()) {
            result.bytes.clear();
            result.status = UnpackStatus::TooLarge;
            zip_fclose(file);
            return result;
        }
        result.bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    zip_fclose(file);
    result.status = UnpackStatus::Unpacked;
    return result;
}
