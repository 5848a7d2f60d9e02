#pragma once
// What the file benchmarks share: a fixture file on disk, written the way the
// program writes files, and the check that a read measured really succeeded.

#include "base/TextFile.h"
#include "store/LearnFileFormat.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// A file in the temporary folder for as long as the benchmark runs.
class BenchFile {
public:
    BenchFile(const std::string& name, const std::string& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("lernquirl-bench-" + name + "-" + std::to_string(::getpid()) + ".LQO"))
    {
        if (writeFileAtomically(path_.string(), bytes) != WriteProblem::None) {
            std::fprintf(stderr, "the fixture %s could not be written\n", path_.c_str());
            std::abort();
        }
    }
    ~BenchFile() { std::filesystem::remove(path_); }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A benchmark of a read that failed would measure the failure: it stops the
// whole run instead.
inline void requireComplete(const LearnFileContents& contents, int records)
{
    if (contents.status == ReadStatus::Complete && contents.records.size() == static_cast<std::size_t>(records))
        return;
    std::fprintf(stderr, "the read failed: status %d, %zu of %d records\n", static_cast<int>(contents.status),
                 contents.records.size(), records);
    std::abort();
}
