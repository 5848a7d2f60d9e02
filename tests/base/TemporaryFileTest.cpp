// A save that is killed leaves no file of its own behind: the new contents
// have no name while they are written, and a hidden file that a killed save
// left in a folder goes at the next save there, unless a save still holds it.

#include "base/TemporaryFile.h"
#include "base/TextFile.h"

#include "TestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> hiddenFilesIn(const TempDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path(""))) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".lernquirl-", 0) == 0) names.push_back(name);
    }
    return names;
}

}  // namespace

TEST(TemporaryFile, HiddenFilesOfKilledSavesGoAtTheNextSaveInTheirFolder)
{
    TempDir dir;
    dir.write(".lernquirl-AbC123", "half a file");
    dir.write(".lernquirl-Notiz.txt", "not one of the program's names");
    dir.write("Kopie.lernquirl-Xy1234", "not one either");
    // A save of another window, under way: it holds its file.
    const std::string held = dir.write(".lernquirl-held01", "being written");
    const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    EXPECT_EQ(writeFileAtomically(dir.path("basis.LQO"), "Lernquirl"), WriteProblem::None);
    EXPECT_FALSE(fs::exists(dir.path(".lernquirl-AbC123")));
    EXPECT_TRUE(fs::exists(held)) << "a save under way keeps its file";
    EXPECT_TRUE(fs::exists(dir.path(".lernquirl-Notiz.txt")));
    EXPECT_TRUE(fs::exists(dir.path("Kopie.lernquirl-Xy1234")));
    EXPECT_EQ(dir.read("basis.LQO"), "Lernquirl");
    ::close(holder);
}

TEST(TemporaryFile, ASaveKilledHalfWayLeavesNothingBehind)
{
    TempDir dir;
    const std::string target = dir.path("gross.LQO");
    dir.write("gross.LQO", "the old file");
    const std::string bytes(32 << 20, 'x');
    for (const int delayMs : {5, 40}) {
        SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) writeFileAtomically(target, bytes);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        // The file is the old one or a whole new one, never a part.
        const auto size = fs::file_size(target);
        EXPECT_TRUE(size == bytes.size() || size == std::string("the old file").size()) << size;
        // Whatever the moment of the kill, nothing of the killed save outlives
        // the next save in the folder.
        EXPECT_EQ(writeFileAtomically(dir.path("klein.LQO"), "Lernquirl"), WriteProblem::None);
        EXPECT_TRUE(hiddenFilesIn(dir).empty());
    }
}

TEST(TemporaryFile, AFileThatWasNeverCompleteIsGone)
{
    TempDir dir;
    {
        TemporaryFile file(dir.path(""));
        ASSERT_GE(file.fd(), 0);
        ASSERT_EQ(::write(file.fd(), "abc", 3), 3);
    }
    EXPECT_TRUE(hiddenFilesIn(dir).empty());
    EXPECT_TRUE(fs::is_empty(dir.path("")));
}
