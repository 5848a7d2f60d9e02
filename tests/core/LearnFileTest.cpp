// Loading learning files interactively, driven through the scripted world.

#include "LearnFileWorld.h"

#include "core/FileReports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A path without a slash is its own name, and one that ends in a slash has an empty name.
TEST(FileNameOf, TakesThePartAfterTheLastSeparator)
{
    struct Row {
        const char* name;
        const char* path;
        const char* fileName;
    };
    const Row rows[] = {
        {"native path", "/home/anna/Vokabeln/basis.LQO", "basis.LQO"},
        // Backslash and colon are ordinary characters of a name on this system.
        {"backslash in a name", "C:\\LQ\\EUROPA.LQO", "C:\\LQ\\EUROPA.LQO"},
        {"colon in a name", "/home/anna/Lektion 3:Verben.LQO", "Lektion 3:Verben.LQO"},
        {"only the slash separates", "/LQ/neu\\x.LQC", "neu\\x.LQC"},
        {"no folder", "basis.LQO", "basis.LQO"},
        {"empty", "", ""},
        {"folder only", "/tmp/", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fileNameOf(row.path), row.fileName);
    }
}

TEST(LoadLearnFile, ReadsTheChosenFile)
{
    TestApp t;
    fillStore(t.app, oldRecords(10));
    t.services.answerFileSelector(testDataPath("Haushalt.LQO"));
    loadLearnFile(t.app);
    // The check of view1 below relies on sorted order, so the index is rebuilt first.
    t.app.store.rebuildIndex();

    // Comparing the whole list also proves that the selector was opened exactly once.
    EXPECT_EQ(t.services.fileSelectorCalls(), std::vector<std::string>{"*.LQ*|"});
    EXPECT_TRUE(t.services.alerts().empty());
    const RecordStore& store = t.app.store;
    EXPECT_EQ(store.chosenPath, testDataPath("Haushalt.LQO"));
    EXPECT_EQ(store.currentFileName, "Haushalt.LQO");
    EXPECT_EQ(store.recordCount, 3);
    EXPECT_EQ(store.definition1, "Deutsch");
    EXPECT_EQ(store.definition2, "Englisch");
    EXPECT_EQ(store.record(1).text1, std::string("Küche"));
    EXPECT_EQ(store.record(2).text1, std::string("Tür, Tor"));
    EXPECT_EQ(store.record(3).text2, "apples");
    EXPECT_EQ(store.view1[3].text, std::string("Äpfel"));  // accented letters sort last
    expectConsistent(store);
}

// The status lines go on naming the file the records came from.
TEST(LoadLearnFile, CancelLeavesTheStoreAndItsName)
{
    TestApp t;
    fillStore(t.app, oldRecords(10));
    t.app.store.currentFileName = "alt.LQO";
    // An empty path is how the selector reports a cancel. It still ends up in chosenPath, so that
    // field tells a cancel from a choice, while currentFileName and the records keep their old
    // state.
    t.services.answerFileSelector("");
    loadLearnFile(t.app);
    EXPECT_EQ(t.app.store.chosenPath, "");
    EXPECT_EQ(t.app.store.currentFileName, "alt.LQO");
    EXPECT_EQ(t.app.store.recordCount, 10);
    EXPECT_EQ(t.app.store.record(10).text1, "alt 10");
    EXPECT_TRUE(t.services.alerts().empty());
}

TEST(LoadLearnFile, ProblemsAreReportedAndLeaveMemoryConsistent)
{
    TempDir dir;
    const auto two = numberedRecords(2);
    std::string letters = learnFileBytes("D", "E", two);
    // The line ends in the search text make it match a whole line, not digits inside another one.
    // If the line were absent, find would return npos and replace would throw, so a change in the
    // layout cannot turn this row into a test of an intact file.
    letters.replace(letters.find("\r\n42\r\n"), 6, "\r\nzwei\r\n");
    std::string count501 = learnFileBytes("D", "E", {});
    count501.replace(count501.find("\r\n-309\r\n"), 8, "\r\n192\r\n");  // 501 after unmasking
    // Unmasking adds 309: the -309 of a file without records means 0, 192 means 501, and -310
    // means -1.
    std::string countMinus1 = learnFileBytes("D", "E", {});
    countMinus1.replace(countMinus1.find("\r\n-309\r\n"), 8, "\r\n-310\r\n");
    // The long line sits in the second record, so the first one has been read by the time the
    // limit strikes.
    std::string longLine = learnFileBytes("D", "E", two);
    longLine.replace(longLine.find("Wort002"), 7, std::string(100000, 'w'));
    // Offset 9 lies just behind the nine letters of Lernquirl; the seven bytes removed are the
    // blanks that belong to the header.
    std::string noBlanks = learnFileBytes("D", "E", two);
    noBlanks.erase(9, 7);

    struct Row {
        const char* name;
        std::string path;
        int message;      // kTooLarge: the notice that the file is too large
        int recordCount;  // after the rebuild; 10 is the old store, untouched
        std::string definition1;
    };
    fs::create_directory(dir.path("Ordner.LQO"));
    fs::resize_file(dir.write("riesig.LQO", ""), kMaxFileBytes + 1);  // sparse, costs no disk
    fs::resize_file(dir.write("riesig.csv", "a;b\n"), kMaxFileBytes + 1);
    // This notice takes its text from tooLargeText and not from a message number, so the table
    // needs a marker of its own.
    constexpr int kTooLarge = -1;
    // Message 61 stands for a foreign header, 62 for a file that cannot be read to its end. A
    // count of 10 means the load stopped before it touched the old store. Once records have
    // started, what was read stays: the truncated file leaves 2, and the overlong line leaves 1
    // together with the file's own definition "D".
    const Row rows[] = {
        {"header without trailing blanks", dir.write("ohne.LQO", noBlanks), 61, 10, "Deutsch"},
        {"empty file", dir.write("leer.LQO", ""), 62, 10, "Deutsch"},
        {"truncated file", testDataPath("Abgeschnitten.LQO"), 62, 2, "Deutsch"},
        {"number line holding letters", dir.write("buchstaben.LQO", letters), 62, 10, "Deutsch"},
        // More records than a file holds: the limit is named.
        {"count 501", dir.write("501.LQO", count501), kLimitNotice, 10, "Deutsch"},
        {"count -1", dir.write("minus.LQO", countMinus1), 62, 10, "Deutsch"},
        {"line of 100,000 bytes", dir.write("lang.LQO", longLine), 62, 1, "D"},
        {"missing file", dir.path("fehlt.LQO"), 62, 10, "Deutsch"},
        {"folder", dir.path("Ordner.LQO"), 62, 10, "Deutsch"},
        {"far too large", dir.path("riesig.LQO"), kTooLarge, 10, "Deutsch"},
        {"a table far too large", dir.path("riesig.csv"), kTooLarge, 10, "Deutsch"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        fillStore(t.app, oldRecords(10));
        t.services.answerFileSelector(row.path);
        loadLearnFile(t.app);
        ASSERT_EQ(t.app.store.chosenPath, row.path);
        t.app.store.rebuildIndex();

        expectOneNotice(t.services,
                        row.message == kTooLarge ? tooLargeText(t.app.texts) : noticeText(t.app, row.message));
        // The name changes even when the load fails and the old records stay; a cancel alone
        // leaves it.
        EXPECT_EQ(t.app.store.currentFileName, fileNameOf(row.path));
        EXPECT_EQ(t.app.store.recordCount, row.recordCount);
        EXPECT_EQ(t.app.store.definition1, row.definition1);
        expectConsistent(t.app.store);
        if (row.recordCount == 10) {
            EXPECT_EQ(t.app.store.record(10).text1, "alt 10");
        } else {
            // rfind with position 0 looks only at the start of the text, so npos means that the
            // last record does not begin with "alt" and thus comes from the new file.
            EXPECT_EQ(t.app.store.record(row.recordCount).text1.rfind("alt", 0), std::string::npos);
        }
    }
}

TEST(LoadLearnFile, OnlyAFileReadInFullBecomesTheFileOfTheRecords)
{
    TempDir dir;
    // Used only as a path: the store is filled by fillStore, and this file is not loaded. Its path
    // differs from each path chosen below, so finding it again proves that the field was left
    // alone.
    const std::string before = dir.write("vorher.LQO", learnFileBytes("D", "E", numberedRecords(2)));
    struct Row {
        const char* name;
        std::string path;
        std::string recordsFile;
    };
    const Row rows[] = {
        {"read in full", testDataPath("Haushalt.LQO"), testDataPath("Haushalt.LQO")},
        {"refused as foreign: the records stay those of the file before",
         dir.write("fremd.LQO", "Name Vorname\r\n"), before},
        {"cannot be opened: nothing taken over", dir.path("fehlt.LQO"), before},
        {"read in part: the records belong to no file", testDataPath("Abgeschnitten.LQO"), ""},
        {"cancelled", "", before},
    };
    // The path follows the records, not the choice: it changes on a full read, stays while the old
    // records stand, and is emptied once they are partly overwritten, so that a mixed set is not
    // taken for the contents of either file.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        fillStore(t.app, oldRecords(10));
        t.app.file.recordsFilePath = before;
        t.services.answerFileSelector(row.path);
        loadLearnFile(t.app);
        EXPECT_EQ(t.app.file.recordsFilePath, row.recordsFile);
    }
}

TEST(LoadSecondFile, TellsWhetherEveryRecordWasRead)
{
    TempDir dir;
    std::string count501 = learnFileBytes("D", "E", numberedRecords(2));
    count501.replace(count501.find("\r\n2\r\n"), 5, "\r\n501\r\n");
    struct Row {
        const char* name;
        std::string path;
        SecondFileResult result;
        int message;  // 0: none
        int secondFileCount;
    };
    // Rejected means a foreign header, Broken the other failures. A broken file can still leave
    // records in the buffer, as the truncated one leaves 2, so a count above zero does not prove a
    // full read; only the result does.
    const Row rows[] = {
        {"cancelled", "", SecondFileResult::Cancelled, 0, 7},
        {"read in full", testDataPath("Haushalt.LQO"), SecondFileResult::Read, 0, 3},
        {"wrong header", dir.write("fremd.LQO", "Name Vorname\r\n"), SecondFileResult::Rejected, 61, 7},
        {"truncated", testDataPath("Abgeschnitten.LQO"), SecondFileResult::Broken, 62, 2},
        {"count 501", dir.write("501.LQO", count501), SecondFileResult::Broken, kLimitNotice, 7},
        {"missing file", dir.path("fehlt.LQO"), SecondFileResult::Broken, 62, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        fillStore(t.app, oldRecords(10));
        t.app.store.currentFileName = "erste.LQO";
        // None of the files yields 7 records, so a count of 7 afterwards shows that the load did
        // not touch it.
        t.app.file.secondFileCount = 7;
        t.services.answerFileSelector(row.path);
        EXPECT_EQ(loadSecondFile(t.app), row.result);
        EXPECT_EQ(t.services.fileSelectorCalls(), std::vector<std::string>{"*.LQ*|"});
        EXPECT_EQ(t.app.store.chosenPath, row.path);
        EXPECT_EQ(t.app.file.secondFileCount, row.secondFileCount);
        if (row.message == 0) {
            EXPECT_TRUE(t.services.alerts().empty());
        } else {
            expectOneNotice(t.services, noticeText(t.app, row.message));
        }
        // The first file stays whole; only the merge buffer takes records.
        EXPECT_EQ(t.app.store.currentFileName, "erste.LQO");
        EXPECT_EQ(t.app.store.recordCount, 10);
        EXPECT_EQ(t.app.store.definition1, "Deutsch");
        EXPECT_EQ(t.app.store.record(10).text1, "alt 10");
        // view1 and view2 serve as the merge buffer here. The files that change the count hold at
        // least two records, so entries 1 and 2 are filled.
        if (row.secondFileCount != 7) {
            EXPECT_EQ(t.app.store.view1[1].text, std::string("Küche"));
            EXPECT_EQ(t.app.store.view2[2].text, "door, gate");
        }
    }
}
