#include "base/TemporaryFile.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = ".lernquirl-";
constexpr std::size_t kSuffixLength = 6;

bool isTemporaryName(const std::string& name)
{
    return name.size() == kPrefix.size() + kSuffixLength && name.compare(0, kPrefix.size(), kPrefix) == 0;
}

std::string randomSuffix()
{
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kLetters[pick(generator)];
    return suffix;
}

// A file without a name, where the system has them and can give one later.
int openNameless(const fs::path& folder)
{
#ifdef O_TMPFILE
    if (::access("/proc/self/fd", X_OK) != 0) return -1;
    return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#else
    (void)folder;
    return -1;
#endif
}

}  // namespace

void removeStaleTemporaryFiles(const fs::path& folder)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!isTemporaryName(name) || !it->is_regular_file(error)) continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // A save under way holds its file locked; the lock goes with the
        // program that held it, however it ended.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
        ::close(fd);
    }
}

TemporaryFile::TemporaryFile(const fs::path& folder) : folder_(folder)
{
    removeStaleTemporaryFiles(folder_);
    fd_ = openNameless(folder_);
    if (fd_ < 0) {
        name_ = (folder_ / (std::string(kPrefix) + "XXXXXX")).string();
        fd_ = ::mkstemp(name_.data());
        if (fd_ < 0) {
            name_.clear();
            return;
        }
    }
    ::flock(fd_, LOCK_EX);
}

TemporaryFile::~TemporaryFile()
{
    if (!name_.empty()) ::unlink(name_.c_str());
    if (fd_ >= 0) ::close(fd_);
}

bool TemporaryFile::replace(const fs::path& target)
{
    if (fd_ < 0) return false;
    // A nameless file gets a hidden name first: a name of its own cannot
    // replace another file. It is locked, so no other save clears it away.
    for (int attempt = 0; name_.empty() && attempt < 100; ++attempt) {
        const std::string candidate = (folder_ / (std::string(kPrefix) + randomSuffix())).string();
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = candidate;
        } else if (errno != EEXIST) {
            return false;
        }
    }
    if (name_.empty() || std::rename(name_.c_str(), target.c_str()) != 0) return false;
    name_.clear();
    return true;
}
