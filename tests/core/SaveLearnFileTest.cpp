// Saving learning files interactively, driven through the scripted world:
// names, questions, links, permissions and disks that fail.

#include "LearnFileWorld.h"

#include "core/FileReports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/mount.h>

namespace fs = std::filesystem;

// Checks the file byte for byte and then loads it into a second app, so an error that saving and
// loading share cannot hide.
TEST(SaveLearnFile, WritesTheRangeAndLoadsBackEqual)
{
    TempDir dir;
    TestApp t;
    fillStore(t.app, {{"Haus", "house"}, {std::string("Äpfel"), "apples"}, {"", "nothing"}});
    t.app.file.saveFirst = 1;
    t.app.file.saveLast = 3;
    t.app.file.saveDialogPath = "*.LQM";
    // The three scripted numbers turn up unchanged as lines four to six of the file, which makes
    // its content predictable.
    t.services.scriptRandom({12, 34, 56});
    const std::string path = dir.path("drei.LQO");
    t.services.answerFileSelector(path);

    EXPECT_EQ(saveLearnFile(t.app), SaveResult::Saved);
    EXPECT_TRUE(t.services.alerts().empty());
    // A dialog path that is already set goes to the selector as it stands, even with an extension
    // other than the default.
    EXPECT_EQ(t.services.fileSelectorCalls(), std::vector<std::string>{"*.LQM|"});
    // Free space is asked for the folder, since the file itself need not exist yet.
    EXPECT_EQ(t.services.freeDiskQueries(), std::vector<std::string>{fs::path(path).parent_path().string()});
    EXPECT_EQ(t.app.store.chosenPath, path);
    EXPECT_EQ(t.app.store.currentFileName, "drei.LQO");

    const std::string bytes = dir.read("drei.LQO");
    // The head has 18 lines: these six, five name lengths, five empty lines and the two
    // definitions. Two lines for each record follow.
    std::vector<std::string> expected = {"Lernquirl       ", "3", "-409", "12", "34", "56"};
    expected.insert(expected.end(), 5, "8");  // the length of "drei.LQO"
    expected.insert(expected.end(), 5, "");
    // An empty text still gets its own line; without it every later text would slip into the wrong
    // field.
    for (const char* line : {"Deutsch", "Englisch", "Haus", "house", "", "apples", "", "nothing"})
        expected.push_back(line);
    // Index 20 is the first text of the second record: 18 head lines, then "Haus" and "house".
    expected[20] = "\xC4pfel";  // every text fits code page 1252, so the file is written in it
    EXPECT_EQ(crLfLines(bytes), expected);
    // crLfLines gives the same list whether or not the last line is terminated, so the final line
    // break needs a check of its own.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    // A fresh app holds nothing from the save, so what it shows after loading can come from the
    // file alone.
    TestApp other;
    other.services.answerFileSelector(path);
    loadLearnFile(other.app);
    other.app.store.rebuildIndex();
    EXPECT_TRUE(other.services.alerts().empty());
    EXPECT_EQ(other.app.store.recordCount, 3);
    EXPECT_EQ(other.app.store.definition1, "Deutsch");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(other.app.store.record(i).text1, t.app.store.record(i).text1);
        EXPECT_EQ(other.app.store.record(i).text2, t.app.store.record(i).text2);
    }
}

// With no records just the head is written: 6 + 5 + 5 + 2 lines. The definitions keep their lines
// even when they are empty.
TEST(SaveLearnFile, EmptyStoreSavesEighteenLines)
{
    TempDir dir;
    TestApp t;
    t.services.answerFileSelector(dir.path("leer.LQO"));
    EXPECT_EQ(saveLearnFile(t.app), SaveResult::Saved);
    EXPECT_EQ(crLfLines(dir.read("leer.LQO")).size(), 18u);
}

// A given dialog path wins over name and extension. Otherwise the proposal is the default name, or
// "*", followed by the default extension, or ".LQO".
TEST(SaveLearnFile, ProposesTheDefaultNameAndExtension)
{
    struct Row {
        const char* name;
        std::string dialogPath;
        std::string defaultName;
        std::string defaultExtension;
        std::string proposed;
    };
    const Row rows[] = {
        {"nothing set", "", "", "", "*.LQO"},
        {"concentrated file", "", "", ".LQC", "*.LQC"},
        {"named file", "", "EUROPA", ".LQC", "EUROPA.LQC"},
        {"path given", "/home/anna/EUROPA.LQO", "x", ".LQC", "/home/anna/EUROPA.LQO"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        // This name appears in none of the proposals, so the file in hand does not influence what
        // the selector offers.
        t.app.store.currentFileName = "alt.LQO";
        t.app.file.saveDialogPath = row.dialogPath;
        t.app.file.defaultName = row.defaultName;
        t.app.file.defaultExtension = row.defaultExtension;
        t.services.answerFileSelector("");
        EXPECT_EQ(saveLearnFile(t.app), SaveResult::Cancelled);
        EXPECT_EQ(t.services.fileSelectorCalls(), std::vector<std::string>{row.proposed + "|"});
        // The proposal is written back to saveDialogPath and stays there after a cancel, so the
        // next save offers it again.
        EXPECT_EQ(t.app.file.saveDialogPath, row.proposed);
        // A cancelled save writes nothing and keeps the name of the file in hand.
        EXPECT_EQ(t.app.store.chosenPath, "");
        EXPECT_EQ(t.app.store.currentFileName, "alt.LQO");
        // The disk is asked about its space after a path has been chosen, so a cancelled selector
        // leads to no query.
        EXPECT_TRUE(t.services.freeDiskQueries().empty());
    }
}

// Having exactly the needed space is enough: 1500 free bytes pass and 1499 do not. The refusal
// comes before anything is created and leaves the current name alone.
TEST(SaveLearnFile, RefusesWhenTheDiskHasTooLittleSpace)
{
    struct Row {
        const char* name;
        std::uint64_t freeBytes;
        SaveResult result;
    };
    // Ten records need 10 x 100 + 500 bytes.
    const Row rows[] = {{"one byte short", 1499, SaveResult::NoSpace}, {"just enough", 1500, SaveResult::Saved}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own folder, so "neu.LQO" cannot be left over from another row and
        // bring up the question about replacing it.
        TempDir dir;
        TestApp t;
        fillStore(t.app, oldRecords(10));
        t.app.store.currentFileName = "alt.LQO";
        t.app.file.saveLast = 10;
        t.services.setFreeDiskBytes(row.freeBytes);
        t.services.answerFileSelector(dir.path("neu.LQO"));
        EXPECT_EQ(saveLearnFile(t.app), row.result);
        if (row.result == SaveResult::NoSpace) {
            expectOneNotice(t.services, t.app.message(63));
            EXPECT_FALSE(fs::exists(dir.path("neu.LQO")));
            EXPECT_EQ(t.app.store.currentFileName, "alt.LQO");
        } else {
            EXPECT_TRUE(t.services.alerts().empty());
            // 18 head lines and two for each of the ten records make 38.
            EXPECT_EQ(crLfLines(dir.read("neu.LQO")).size(), 38u);
            EXPECT_EQ(t.app.store.currentFileName, "neu.LQO");
        }
    }
}

// All rows share one folder, and each must leave it as it was: the old file with its bytes, the
// blocking folder, and nothing new.
TEST(SaveLearnFile, FailureIsReportedAndKeepsTheOldFile)
{
    TempDir dir;
    const std::string oldBytes = learnFileBytes("Alt", "Old", numberedRecords(2));
    const std::string existing = dir.write("alt.LQO", oldBytes);
    fs::create_directory(dir.path("Ordner.LQO"));
    struct Row {
        const char* name;
        std::string path;
        rlim_t sizeLimit;  // 0: none
    };
    // The ten records alone take 142 bytes with their line ends, so a limit of 100 breaks the
    // write off part-way. The other two rows fail because of the path.
    const Row rows[] = {
        {"file limit reached while writing over the old file", existing, 100},
        {"folder in the way of the name", dir.path("Ordner.LQO"), 0},
        {"folder does not exist", dir.path("fehlt/neu.LQO"), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        fillStore(t.app, oldRecords(10));
        t.app.store.currentFileName = "vorher.LQO";
        // Naming the old file as the source of the records keeps the question about replacing it
        // away, so the single alert expected below is the failure notice.
        t.app.file.recordsFilePath = existing;
        t.app.file.saveLast = 10;
        t.services.answerFileSelector(row.path);
        SaveResult result = SaveResult::Saved;
        if (row.sizeLimit > 0) {
            // The limit holds for the whole process. The inner block lifts it as soon as the save
            // returns, before the checks and any test output write to files.
            FileSizeLimit limit(row.sizeLimit);
            result = saveLearnFile(t.app);
        } else {
            result = saveLearnFile(t.app);
        }
        EXPECT_EQ(result, SaveResult::Failed);
        ASSERT_EQ(t.services.alerts().size(), 1u);
        const RecordedAlert& alert = t.services.alerts()[0];
        EXPECT_EQ(alert.icon, 1);
        EXPECT_EQ(alert.buttons, kOk);
        // rfind with start 0 tests for a prefix. The text after the bar gives the cause and
        // differs from row to row.
        EXPECT_EQ(alert.message.rfind(std::string("Die Datei wurde nicht gespeichert !|"), 0), 0u)
            << alert.message;
        EXPECT_EQ(t.app.store.currentFileName, "vorher.LQO");
        // The bytes must survive a write that broke off, which rules out writing straight into the
        // old file.
        EXPECT_EQ(dir.read("alt.LQO"), oldBytes);
        EXPECT_TRUE(fs::is_directory(dir.path("Ordner.LQO")));
        // Nothing half-written is left in the folder.
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::path(existing).parent_path()))
            ++entries;
        // The two entries are "alt.LQO" and "Ordner.LQO". The count also shows that the missing
        // folder "fehlt" was not created on the way.
        EXPECT_EQ(entries, 2);
    }
}

namespace {

// A saving journey over a folder with the file the records came from
// ("eigen.LQO") and another file ("fremd.LQO").
struct SaveWorld {
    // The folder has to be declared before the two paths, because their initializers write files
    // into it and members are initialized in order of declaration.
    TempDir dir;
    TestApp t;
    std::string own = dir.write("eigen.LQO", learnFileBytes("Alt", "Old", numberedRecords(1)));
    std::string foreign = dir.write("fremd.LQO", learnFileBytes("Fremd", "Foreign", numberedRecords(1)));

    SaveWorld()
    {
        fillStore(t.app, oldRecords(3));
        t.app.store.currentFileName = "eigen.LQO";
        // This path decides whether a save may replace an existing file without asking.
        t.app.file.recordsFilePath = own;
        t.app.file.saveLast = 3;
    }
    SaveResult save(const std::string& path)
    {
        // Each save uses up one selector answer, so it is queued right before the call.
        t.services.answerFileSelector(path);
        return saveLearnFile(t.app);
    }
    // Whether the file holds the three records of the store.
    bool holdsTheRecords(const std::string& name) const
    {
        const std::vector<std::string> lines = crLfLines(dir.read(name));
        // Three records give 18 + 3 * 2 = 24 lines, and index 18 is the first text after the head.
        // The size is tested first, so a shorter file is not read past its end.
        return lines.size() == 24u && lines[18] == "alt 1";
    }
};

}  // namespace

// What counts is the file a path leads to, not its spelling: a link to the records' own file is
// replaced without a question, while a link to another file brings one up.
TEST(SaveLearnFile, AsksBeforeReplacingAFileTheRecordsDidNotComeFrom)
{
    struct Row {
        const char* name;
        std::string file;
        bool throughLink;
        std::optional<int> answer;  // none: no question is expected
        bool written;
    };
    const Row rows[] = {
        {"a new file", "neu.LQO", false, std::nullopt, true},
        {"the file the records came from", "eigen.LQO", false, std::nullopt, true},
        {"that file through a link", "eigen.LQO", true, std::nullopt, true},
        {"another file, Nein", "fremd.LQO", false, 2, false},
        {"another file, Ja", "fremd.LQO", false, 1, true},
        {"another file through a link, Nein", "fremd.LQO", true, 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SaveWorld w;
        std::string path = w.dir.path(row.file);
        if (row.throughLink) {
            path = w.dir.path("verweis.LQO");
            // The link stores the bare file name, which the system resolves from the folder the
            // link lies in.
            fs::create_symlink(row.file, path);
        }
        // In the first row the file does not exist yet, so there is nothing to read.
        const std::string bytesBefore = fs::exists(w.dir.path(row.file)) ? w.dir.read(row.file) : "";
        if (row.answer) w.t.services.answerAlerts({*row.answer});

        const SaveResult result = w.save(path);
        EXPECT_EQ(result, row.written ? SaveResult::Saved : SaveResult::Cancelled);
        if (row.answer) {
            ASSERT_EQ(w.t.services.alerts().size(), 1u);
            const RecordedAlert& alert = w.t.services.alerts()[0];
            EXPECT_EQ(alert.icon, 2);
            // The question names the path the user picked, so for a link it shows "verweis.LQO"
            // and not the file behind it.
            EXPECT_EQ(alert.message, std::string("Die Datei " + fileNameOf(path) +
                                                 " gibt es schon.|Soll sie überschrieben werden?"));
            EXPECT_EQ(alert.defaultButton, 2) << "Nein is the default";
            EXPECT_EQ(alert.buttons, "    Ja    |  Nein  ");
        } else {
            EXPECT_TRUE(w.t.services.alerts().empty());
        }
        if (row.written) {
            EXPECT_TRUE(w.holdsTheRecords(row.file));
            // The path is remembered as chosen, with a link left unresolved, and later saves to it
            // count as the records' own file.
            EXPECT_EQ(w.t.app.file.recordsFilePath, path);
            EXPECT_EQ(w.t.app.store.currentFileName, fileNameOf(path));
        } else {
            // Nein has the same effect as cancelling the selector: the bytes, the current name and
            // the source of the records stay, and no chosen path remains.
            EXPECT_EQ(w.dir.read(row.file), bytesBefore);
            EXPECT_EQ(w.t.app.store.chosenPath, "");
            EXPECT_EQ(w.t.app.store.currentFileName, "eigen.LQO");
            EXPECT_EQ(w.t.app.file.recordsFilePath, w.own);
        }
    }
}

TEST(SaveLearnFile, WritesThroughSymbolicLinksAndKeepsThePermissions)
{
    struct Row {
        const char* name;
        std::string linkTarget;  // as stored in the link, relative to the link's folder
    };
    const Row rows[] = {
        {"relative link into another folder", "../Ablage/echt.LQO"},
        {"link to a link", "zwischen.LQO"},
        {"absolute link", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SaveWorld w;
        fs::create_directory(w.dir.path("Ablage"));
        fs::create_directory(w.dir.path("Verweise"));
        const std::string real = w.dir.write("Ablage/echt.LQO", "alt\r\n");
        // A freshly created file would get its mode from the process defaults. This unusual mode
        // shows whether the old one is carried over.
        fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        const std::string link = w.dir.path("Verweise/verweis.LQO");
        // The absolute target lies in the temporary folder, whose path is not known until the row
        // runs, so the table cannot hold it.
        if (row.linkTarget.empty()) {
            fs::create_symlink(real, link);
        } else if (row.linkTarget == "zwischen.LQO") {
            // This makes a chain of two: "verweis.LQO" leads to "zwischen.LQO", and that leads on
            // to the real file in the other folder.
            fs::create_symlink("../Ablage/echt.LQO", w.dir.path("Verweise/zwischen.LQO"));
            fs::create_symlink(row.linkTarget, link);
        } else {
            fs::create_symlink(row.linkTarget, link);
        }
        // The link itself is named as the source, so the save goes ahead without a question.
        w.t.app.file.recordsFilePath = link;

        EXPECT_EQ(w.save(link), SaveResult::Saved);
        EXPECT_TRUE(w.t.services.alerts().empty());
        // Renaming a new file onto the link would replace the link and leave the real file old.
        // This check and the next one together rule that out.
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
        EXPECT_TRUE(w.holdsTheRecords("Ablage/echt.LQO")) << "the file it points to is written";
        EXPECT_EQ(fs::status(real).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        // Both folders are searched for names that begin with a dot, since a temporary file could
        // be left beside the link or beside its target.
        std::vector<std::string> left;
        for (const char* folder : {"Ablage", "Verweise"})
            for (const auto& entry : fs::directory_iterator(w.dir.path(folder)))
                if (entry.path().filename().string().front() == '.') left.push_back(entry.path().string());
        EXPECT_TRUE(left.empty()) << "no temporary file is left behind";
    }
}

TEST(SaveLearnFile, RefusesAFileMadeReadOnly)
{
    struct Row {
        const char* name;
        bool throughLink;
    };
    for (const Row& row : {Row{"the file itself", false}, Row{"through a link", true}}) {
        SCOPED_TRACE(row.name);
        SaveWorld w;
        const std::string bytesBefore = w.dir.read("eigen.LQO");
        // Replacing a file by renaming needs write permission on its folder, not on the file, so
        // this mode does not stop such a save by itself. The save has to look at the mode and
        // refuse.
        const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        fs::permissions(w.own, readOnly);
        std::string path = w.own;
        if (row.throughLink) {
            path = w.dir.path("verweis.LQO");
            fs::create_symlink("eigen.LQO", path);
            w.t.app.file.recordsFilePath = path;
        }
        EXPECT_EQ(w.save(path), SaveResult::Failed);
        expectOneNotice(w.t.services, std::string("Die Datei wurde nicht gespeichert !|Die Datei ist "
                                                  "schreibgeschützt."));
        EXPECT_EQ(w.dir.read("eigen.LQO"), bytesBefore);
        EXPECT_EQ(fs::status(w.own).permissions(), readOnly);
        fs::permissions(w.own, fs::perms::owner_all);
    }
}

// Unknown free space is not the same as none: with no figure to compare, the save goes on and
// leaves it to the write to find a shortage.
TEST(SaveLearnFile, AFileSystemThatCannotTellItsFreeSpaceIsNotRefused)
{
    SaveWorld w;
    w.t.services.setFreeDiskBytes(std::nullopt);
    EXPECT_EQ(w.save(w.dir.path("neu.LQO")), SaveResult::Saved);
    EXPECT_TRUE(w.t.services.alerts().empty());
    EXPECT_TRUE(w.holdsTheRecords("neu.LQO"));
}

namespace {

// A small file system of its own, mounted where the system lets the tests
// mount one; otherwise the test that needs it is skipped.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::string& folder) : folder_(folder)
    {
        fs::create_directory(folder_);
        // Mounting usually needs special rights. A refusal is kept as a flag, so the test can skip
        // instead of failing.
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallFileSystem()
    {
        // MNT_DETACH takes the mount out of the folder tree at once, even if something still uses
        // it, so the folder around it can be removed afterwards.
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool mounted() const { return mounted_; }
    // Writes a filler file until the file system is full.
    void fill() const
    {
        std::FILE* filler = std::fopen((folder_ + "/fueller").c_str(), "wb");
        // ASSERT_NE leaves just this function when it fails; the calling test goes on.
        ASSERT_NE(filler, nullptr);
        const std::string block(1024, 'x');
        // fwrite may merely fill the buffer in memory. Flushing after each block of 1024 bytes
        // hands it to the file system, so the lack of space shows up at once and ends the loop.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

}  // namespace

TEST(SaveLearnFile, AFullDiskIsReportedByTheWriteAndKeepsTheOldFile)
{
    SaveWorld w;
    // Declared after the SaveWorld and therefore destroyed before it, so the unmount comes ahead
    // of the removal of the temporary folder.
    const SmallFileSystem small(w.dir.path("klein"));
    if (!small.mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    // The old file has to be written before the filler takes the remaining space.
    const std::string old = w.dir.write("klein/alt.LQO", learnFileBytes("Alt", "Old", numberedRecords(1)));
    small.fill();
    // Three texts of 20000 bytes need about 60000 of the 64k, far more than the filler leaves.
    for (int i = 1; i <= 3; ++i) w.t.app.store.record(i).text1 = std::string(20000, 'a');
    // As the records' own file it is replaced without a question, so the one notice expected is
    // about the failed write.
    w.t.app.file.recordsFilePath = old;
    // The file system could not tell its free space, so only the write finds the shortage.
    w.t.services.setFreeDiskBytes(std::nullopt);

    EXPECT_EQ(w.save(old), SaveResult::Failed);
    expectOneNotice(w.t.services,
                    std::string("Die Datei wurde nicht gespeichert !|Auf dem Laufwerk ist nicht genug Platz."));
    EXPECT_EQ(w.dir.read("klein/alt.LQO"), learnFileBytes("Alt", "Old", numberedRecords(1)));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(w.dir.path("klein")))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before the comparison. Just
    // the old file and the filler may remain, with no temporary file beside them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"alt.LQO", "fueller"}));
}
