/*
 * Checks reading and writing of text files against real files in temporary folders. A LineReader
 * takes its bytes from memory or from a FileReading that hands them over in pieces, and both ways
 * must give the same lines, items and failures. Reads that break a limit or find no more data
 * throw TrapFailure, while saves report a WriteProblem and leave the old contents in place. A
 * reading also yields a stamp of the file, which must cover the bytes the reader skipped or took
 * whole.
 */
#include "base/TextFile.h"

#include "TestApp.h"
#include "base/ErrorTrap.h"
#include "base/FileStamp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The directory iterator gives no fixed order, so callers compare the whole list only where one
// entry is expected and otherwise its size.
std::vector<std::string> entriesOf(const TempDir& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path("")))
        names.push_back(entry.path().filename().string());
    return names;
}

// Runs check on the bytes read from memory and from a file in pieces of a
// few bytes, so that lines, line ends and items fall across the pieces (with
// lines of at most maxLineBytes, the file's reader holds little more).
template <class Check>
void readEveryWay(const std::string& bytes, std::size_t maxLineBytes, Check check)
{
    {
        SCOPED_TRACE("from memory");
        LineReader reader(bytes, maxLineBytes);
        check(reader);
    }
    TempDir folder;
    const std::string path = folder.write("datei.LQO", bytes);
    for (const std::size_t piece : {1, 2, 5}) {
        SCOPED_TRACE("from a file in pieces of " + std::to_string(piece));
        // Reading uses the file up, so each piece size opens it anew. The 1000 bytes are more than
        // any input used here, which leaves the line limit as the only limit that can be hit.
        FileReading file(path, 1000);
        LineReader reader(file, maxLineBytes, piece);
        check(reader);
    }
}

}  // namespace

TEST(LineReader, LinesEndAtLfWithAnOptionalCr)
{
    // The limit of 6 is exactly the length of "letzte", the longest line.
    readEveryWay("eins\r\nzwei\ndrei\r\r\n\r\nletzte", 6, [](LineReader& reader) {
        EXPECT_EQ(reader.readLine(), "eins");
        EXPECT_EQ(reader.readLine(), "zwei");
        EXPECT_EQ(reader.readLine(), "drei\r");  // only the CR right before the LF goes
        EXPECT_EQ(reader.readLine(), "");
        EXPECT_EQ(reader.readLine(), "letzte");
        EXPECT_TRUE(reader.atEnd());
        // Reading past the end throws instead of giving "", which would look like the empty line
        // read above.
        EXPECT_THROW(reader.readLine(), TrapFailure);
    });
}

TEST(LineReader, ItemsEndAtCommaOrLineEndAndLoseTheirQuotes)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::vector<std::string> items;
    };
    const Row rows[] = {
        {"LF", "1\n2\n", {"1", "2"}},
        {"CR LF", "1\r\n2\r\n", {"1", "2"}},
        {"comma splits a line", "1,2\r\n3\r\n", {"1", "2", "3"}},
        {"quotes dropped", "\"Lernquirl       \"\r\n5\r\n", {"Lernquirl       ", "5"}},
        {"comma inside quotes kept", "\"a,b\",c\r\n", {"a,b", "c"}},
        {"text after closing quote dropped", "\"a\"xyz,c\n", {"a", "c"}},
        {"unclosed quote ends at line end", "\"abc\r\nd\r\n", {"abc", "d"}},
        {"empty item", ",x\n", {"", "x"}},
        {"no line end at the end", "7", {"7"}},
        {"CR inside an item kept", "a\rb\n", {"a\rb"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The limit covers the raw line with its quotes, so 20 leaves room for the longest row and
        // the failure below comes from the end of the data.
        readEveryWay(row.bytes, 20, [&](LineReader& reader) {
            for (const auto& item : row.items) EXPECT_EQ(reader.readItem(), item);
            // A line end closes the item before it and opens no new one: "1\n2\n" is two items,
            // not two and an empty third.
            EXPECT_TRUE(reader.atEnd());
            EXPECT_THROW(reader.readItem(), TrapFailure);
        });
    }
}

TEST(LineReader, LineLimitCountsTheTextWithoutTheLineEnd)
{
    const std::string longest(10, 'x');
    struct Row {
        const char* name;
        std::string bytes;
        bool fits;
    };
    const Row rows[] = {
        {"longest with CR LF", longest + "\r\n", true},
        {"longest with LF", longest + "\n", true},
        {"longest at the end", longest, true},
        {"one byte more", longest + "x\r\n", false},
        {"one byte more at the end", longest + "x", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // In pieces of one byte the CR arrives as the eleventh byte, before the LF is seen. The
        // reader must not refuse the line yet, because that CR may still belong to the line end.
        readEveryWay(row.bytes, 10, [&](LineReader& lines) {
            if (row.fits)
                EXPECT_EQ(lines.readLine(), longest);
            else
                EXPECT_THROW(lines.readLine(), TrapFailure);
        });
        // A line without commas or quotes is one item, so the same limit must hold for readItem.
        readEveryWay(row.bytes, 10, [&](LineReader& items) {
            if (row.fits)
                EXPECT_EQ(items.readItem(), longest);
            else
                EXPECT_THROW(items.readItem(), TrapFailure);
        });
    }
}

TEST(TextFile, ReadingRefusesWhatCannotBeRead)
{
    TempDir folder;
    folder.write("klein.LQO", "abc");
    // The limit is inclusive: three bytes pass a limit of 3, and a limit of 2 throws rather than
    // returning "ab".
    EXPECT_EQ(readFileBytes(folder.path("klein.LQO"), 3), "abc");
    EXPECT_THROW(readFileBytes(folder.path("klein.LQO"), 2), TrapFailure);
    EXPECT_THROW(readFileBytes(folder.path("fehlt.LQO"), 100), TrapFailure);
    fs::create_directory(folder.path("ordner.LQO"));
    // On Linux a folder can be opened for reading and only the read itself fails, so a successful
    // open proves nothing yet.
    EXPECT_THROW(readFileBytes(folder.path("ordner.LQO"), 100), TrapFailure);
    // No size to tell beforehand, and no end: the limit still ends the read.
    EXPECT_THROW(readFileBytes("/dev/zero", 100), TrapFailure);
}

TEST(TextFile, AFileReadInPiecesHasTheStampOfItsWholeBytes)
{
    TempDir folder;
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += "Zeile " + std::to_string(i) + (i % 7 == 0 ? "\n" : "\r\n");
    const std::string path = folder.write("datei.LQO", bytes);
    // The largest piece holds the whole file at once; the smaller ones leave most of it unread
    // after two lines.
    for (const std::size_t piece : {1, 64, 4096, 1 << 20}) {
        SCOPED_TRACE(piece);
        FileReading file(path, bytes.size());
        LineReader reader(file, 100, piece);
        EXPECT_EQ(reader.readLine(), "Zeile 0");
        EXPECT_EQ(reader.readItem(), "Zeile 1");
        // What is left unread is read for the stamp alone.
        file.skipRest();
        EXPECT_FALSE(file.failed());
        // Both sides get the same second argument, so the bytes alone decide whether the stamps
        // agree.
        EXPECT_EQ(stampOfReading(file, 5), stampOfBytes(bytes, 5));
    }
    FileReading whole(path, bytes.size());
    LineReader reader(whole, 100, 64);
    reader.readLine();
    // The rest starts after the 8 bytes of the first line and keeps its line ends as they are. It
    // includes what the reader had already fetched beyond that line.
    EXPECT_EQ(reader.takeRest(), bytes.substr(std::string("Zeile 0\n").size()));
    EXPECT_EQ(stampOfReading(whole, 5), stampOfBytes(bytes, 5));
    // One byte less must change the stamp; otherwise the equalities above would prove nothing.
    EXPECT_NE(stampOfBytes(bytes, 5), stampOfBytes(bytes.substr(1), 5));
}

TEST(TextFile, NamesAreTheFileSystemsOwnBytes)
{
    struct Row {
        const char* name;
        std::string fileName;
    };
    // In the last row \xC4 announces a two-byte UTF-8 character, but "p" cannot continue one. A
    // conversion of names on the way to the disk would fail or change this name.
    const Row rows[] = {
        {"Polish", "Łódź.LQO"},
        {"Russian", "Русский.LQO"},
        {"Japanese", "日本語.LQO"},
        {"bytes that are no UTF-8", "\xC4pfel.LQO"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir folder;
        EXPECT_EQ(writeFileAtomically(folder.path(row.fileName), "x"), WriteProblem::None);
        EXPECT_EQ(entriesOf(folder), std::vector<std::string>{row.fileName});
        EXPECT_EQ(readFileBytes(folder.path(row.fileName), 10), "x");
    }
}

TEST(TextFile, SafeWritingReplacesOnlyWithACompleteFile)
{
    TempDir folder;
    const std::string target = folder.path("datei.LQO");
    EXPECT_EQ(writeFileAtomically(target, "alt\r\n"), WriteProblem::None);
    // Owner-only access differs from what a new file gets under the common umask 022, so the check
    // after the second save shows that the permissions were carried over to the replacement.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(writeFileAtomically(target, "neu\r\n"), WriteProblem::None);
    EXPECT_EQ(folder.read("datei.LQO"), "neu\r\n");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"datei.LQO"});

    // A folder in the way of the name, and a folder that does not exist.
    fs::create_directory(folder.path("ordner.LQO"));
    // Each failed save must leave the folder as it was, with datei.LQO and ordner.LQO as its two
    // entries.
    EXPECT_NE(writeFileAtomically(folder.path("ordner.LQO"), "x"), WriteProblem::None);
    EXPECT_TRUE(fs::is_directory(folder.path("ordner.LQO")));
    EXPECT_NE(writeFileAtomically(folder.path("fehlt/datei.LQO"), "x"), WriteProblem::None);
    EXPECT_EQ(entriesOf(folder).size(), 2u);  // no temporary file is left behind
    EXPECT_EQ(folder.read("datei.LQO"), "neu\r\n");
}

TEST(TextFile, FreeSpaceIsUnknownWhereTheFileSystemCannotTell)
{
    // std::filesystem::space sets the values it cannot determine to this number. Taken literally
    // it would be an enormous amount of free space.
    constexpr auto kUnknown = static_cast<std::uintmax_t>(-1);
    struct Row {
        const char* name;
        fs::space_info space;
        std::optional<std::uint64_t> free;
    };
    // The values are capacity, free and available. The ordinary disk gives 4000, the space
    // available to the user, not the 5000 free in total. A capacity of zero means unknown, while a
    // full disk with a real capacity gives a known 0.
    const Row rows[] = {
        {"an ordinary disk", {1000000, 5000, 4000}, 4000},
        {"a full disk", {1000000, 0, 0}, 0},
        {"reports no size at all", {0, 0, 0}, std::nullopt},
        {"the system could not tell", {kUnknown, kUnknown, kUnknown}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(freeBytesOf(row.space), row.free);
    }
    TempDir folder;
    EXPECT_TRUE(freeBytesIn(folder.path("")).has_value());
    EXPECT_FALSE(freeBytesIn(folder.path("fehlt")).has_value());
    // Not every system has /proc, so this check runs only where it exists.
    if (fs::is_directory("/proc/self")) {
        EXPECT_FALSE(freeBytesIn("/proc").has_value()) << "a file system without a size";
    }
}

TEST(TextFile, NewFilesGetTheUsualPermissionsAndLinksNameOneFile)
{
    TempDir folder;
    // The umask belongs to the whole process; the old one is kept here and put back after both
    // saves so that later tests do not inherit 027.
    const mode_t mask = ::umask(022);
    EXPECT_EQ(writeFileAtomically(folder.path("neu.LQO"), "x"), WriteProblem::None);
    ::umask(027);
    EXPECT_EQ(writeFileAtomically(folder.path("privat.LQO"), "x"), WriteProblem::None);
    ::umask(mask);
    // New files start from 0666 less the mask: 022 leaves 0644, and 027 leaves 0640 for the
    // private file below.
    EXPECT_EQ(fs::status(folder.path("neu.LQO")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(fs::status(folder.path("privat.LQO")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // The link's target is relative and is resolved from the folder that holds the link.
    fs::create_symlink("neu.LQO", folder.path("verweis.LQO"));
    fs::create_directory(folder.path("Ordner"));
    EXPECT_TRUE(isSameFile(folder.path("verweis.LQO"), folder.path("neu.LQO")));
    EXPECT_TRUE(isSameFile(folder.path("Ordner/../neu.LQO"), folder.path("neu.LQO")));
    EXPECT_FALSE(isSameFile(folder.path("privat.LQO"), folder.path("neu.LQO")));
    // Two equal paths are not the same file when nothing exists there, so isSameFile cannot stand
    // in for a comparison of names.
    EXPECT_FALSE(isSameFile(folder.path("fehlt.LQO"), folder.path("fehlt.LQO")));
    EXPECT_FALSE(isSameFile(folder.path("neu.LQO"), ""));
    // fileExists follows a link to its file but does not count a folder as a file.
    EXPECT_TRUE(fileExists(folder.path("verweis.LQO")));
    EXPECT_FALSE(fileExists(folder.path("fehlt.LQO")));
    EXPECT_FALSE(fileExists(folder.path("Ordner")));
}

TEST(TextFile, JoinEndsEveryLineWithCrLf)
{
    // The empty string in the middle still gets its own CR LF, whereas an empty list gives no
    // bytes at all.
    EXPECT_EQ(joinCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(joinCrLf({}), "");
}
