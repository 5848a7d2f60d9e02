// The review history on real database files, with the faults a learner's
// disk can have: a damaged file, a lock held by another program, a full
// disk, a read-only file and a folder that cannot be made.

#include "TestApp.h"

#include "progress/ReviewHistory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Blanks around a text make no difference to the key: the tests below look this record up again as
// " Haus " and expect the same stored memory.
const RecordKey kHaus = recordKey("Haus", "house");
const RecordKey kBaum = recordKey("Baum", "tree");
constexpr int kDay = 19000;

// A connection of its own, as another program or a curious learner has.
class RawDatabase {
public:
    // sqlite3_open creates a missing file as an empty database. A query on it then finds no table,
    // and number() answers -1.
    explicit RawDatabase(const std::string& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDatabase() { sqlite3_close(db_); }
    // A copy would hold the same handle, and both destructors would close it.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs several statements separated by semicolons and stops at the first that fails, returning
    // its code; SQLITE_OK means they all ran.
    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // Gives the first column of the first row, or -1 when the statement does not compile or yields
    // no row. A count is never negative, so a failed query cannot pass for an empty table.
    long long number(const std::string& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        long long value = -1;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
        // Also right after a failed prepare, which leaves stmt null: finalizing null does nothing.
        sqlite3_finalize(stmt);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GoogleTest builds a new fixture for each test, so no test sees another's database. The member
// dir must stay declared before file, whose initializer calls it.
class ReviewHistoryFiles : public ::testing::Test {
protected:
    TempDir dir;
    std::string file = dir.path("daten/lernquirl/lernverlauf.sqlite");

    // Answers on the given days, right or wrong, in direction 1.
    static void answerOn(ReviewHistory& history, const RecordKey& key,
                         std::initializer_list<std::pair<int, Grade>> days)
    {
        // Direction 1 is read back as memory[0], direction 2 as memory[1]. The fixed 1500
        // milliseconds let a test check the stored sum.
        for (const auto& [day, grade] : days) history.answer(key, 1, day, grade, 1500);
    }
};

TEST_F(ReviewHistoryFiles, AnswersAreKeptAcrossRunsAndAMissingFileIsMadeWithoutFault)
{
    {
        // The inner scope destroys this history first, so the one opened afterwards can know the
        // answers only from the file.
        ReviewHistory history;
        history.open(file);
        answerOn(history, kHaus, {{kDay, Grade::Good}, {kDay + 2, Grade::Again}});
        // Leaves a review row with grade 0 in direction 2, but no answer in that direction's
        // memory.
        history.seen(kHaus, 2, kDay + 2);
        EXPECT_FALSE(history.takeFault());
        EXPECT_EQ(history.pendingCount(), 0u);
    }
    ReviewHistory again;
    again.open(file);
    const StoredRecord& haus = again.memoryOf(recordKey(" Haus ", "house"));
    EXPECT_EQ(haus.memory[0].answers, 2);
    EXPECT_EQ(haus.memory[0].misses, 1);
    // The miss on kDay + 2 brings the card back one day later.
    EXPECT_EQ(haus.memory[0].dueDay, kDay + 3);
    EXPECT_TRUE(haus.memory[1].isNew()) << "a card seen in the learn mode is no answer";

    RawDatabase raw(file);
    // Two answers and the card merely seen make three rows. The seen one adds no time, so the sum
    // of millis stays 2 * 1500 = 3000.
    EXPECT_EQ(raw.number("SELECT count(*) FROM review"), 3);
    EXPECT_EQ(raw.number("SELECT count(*) FROM review WHERE grade = 0 AND direction = 2"), 1);
    EXPECT_EQ(raw.number("SELECT sum(millis) FROM review"), 3000);
    EXPECT_EQ(raw.number("SELECT count(*) FROM record"), 1);
    // The header is 15 characters and a zero byte. The zero is appended separately because
    // building a std::string from a literal stops at the first one.
    EXPECT_EQ(fileBytes(file).substr(0, 16), std::string("SQLite format 3") + '\0');
}

TEST_F(ReviewHistoryFiles, TwoProgramsAtOnceShareOneHistory)
{
    ReviewHistory first;
    ReviewHistory second;
    first.open(file);
    second.open(file);
    // Both answer the same record on alternate days; each answer builds on
    // the other program's last one.
    CardMemory expected;
    const Fsrs model;
    int day = kDay;
    for (int i = 0; i < 6; ++i) {
        // The first program answers at i = 0, 2, 4 and the second at 1, 3, 5. A program that built
        // on its own last memory instead of the stored one would end with fewer than 6 answers.
        ReviewHistory& program = i % 2 == 0 ? first : second;
        program.answer(kHaus, 1, day, Grade::Good, 900);
        // The same steps computed without any store give the due day and stability to compare
        // with.
        expected = afterAnswer(model, expected, day, Grade::Good);
        day = expected.dueDay;
    }
    // The sixth answer came from the second program, so the first must read the record again
    // before its memory is checked.
    first.refresh({kHaus});
    EXPECT_EQ(first.memoryOf(kHaus).memory[0].answers, 6);
    EXPECT_EQ(first.memoryOf(kHaus).memory[0].dueDay, expected.dueDay);
    EXPECT_DOUBLE_EQ(first.memoryOf(kHaus).memory[0].state.stability, expected.state.stability);
    EXPECT_FALSE(first.takeFault());
    EXPECT_FALSE(second.takeFault());
    EXPECT_EQ(RawDatabase(file).number("SELECT count(*) FROM review"), 6);
}

// A whole file's memories, its keys made one after another in the same
// buffers: each record finds its own, read afresh and from the memory in hand.
TEST_F(ReviewHistoryFiles, AFilesMemoriesAreFoundThroughKeysMadeOneByOne)
{
    ReviewHistory history;
    history.open(file);
    history.answer(kHaus, 1, kDay, Grade::Good, 900);
    history.answer(kBaum, 2, kDay, Grade::Again, 900);
    history.answer(kBaum, 2, kDay, Grade::Good, 900);
    const std::pair<std::string, std::string> texts[] = {{" Haus ", "house"}, {"Tisch", "table"}, {"Baum", "tree  "}};
    RecordKeyMaker keys;
    const auto keyAt = [&](std::size_t i) { return keys.keyOf(texts[i].first, texts[i].second); };
    // The first pass reads from the file, the second uses what is already in memory; both must
    // give the same results, in the order of texts.
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "afresh" : "in hand");
        const std::vector<StoredRecord> memories = history.memoriesOf(std::size(texts), keyAt, fresh);
        ASSERT_EQ(memories.size(), 3u);
        EXPECT_EQ(memories[0].memory[0].answers, 1);
        EXPECT_EQ(memories[1].memory[0].answers, 0) << "never answered";
        // A record without a row in the file comes back with id 0 and empty memories, still
        // holding its place in the result.
        EXPECT_EQ(memories[1].id, 0);
        EXPECT_EQ(memories[2].memory[1].answers, 2);
        EXPECT_EQ(memories[2].memory[1].misses, 1);
    }
}

// Bytes that are no database at all, and a database whose pages were
// overwritten behind its header.
TEST_F(ReviewHistoryFiles, ADamagedFileIsSetAsideUntouchedAndANewOneBegun)
{
    struct Row {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    const Row rows[] = {
        {"no database", [](const std::string& path) { std::ofstream(path, std::ios::binary) << "kein SQLite"; }},
        {"overwritten pages",
         [](const std::string& path) {
             {
                 // This history must be closed before the bytes are overwritten, so that nothing
                 // of it is written afterwards. The 300 records give the file pages beyond the
                 // first 4096 bytes.
                 ReviewHistory history;
                 history.open(path);
                 for (int i = 0; i < 300; ++i)
                     history.answer(recordKey("Wort" + std::to_string(i), "word"), 1, kDay, Grade::Good, 1);
             }
             // Opening for reading as well keeps the content; a stream opened for output alone
             // would truncate the file.
             std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
             // Bytes 4096 to 12287 are replaced. The header before them stays valid, so the file
             // still looks like a database at its start.
             f.seekp(4096);
             const std::string garbage(8192, '\x5a');
             f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what the previous row left, since the second row builds a working database at the
        // same path.
        std::filesystem::remove_all(std::filesystem::path(file).parent_path());
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        row.damage(file);
        const std::string damaged = fileBytes(file);

        ReviewHistory history;
        history.open(file);
        // Reads stored records, so damage behind an intact header is met here if opening did not
        // meet it.
        history.refresh({kHaus, recordKey("Wort1", "word")});
        history.answer(kHaus, 1, kDay, Grade::Good, 700);

        EXPECT_EQ(history.takeFault(), HistoryFault::Corrupt);
        EXPECT_FALSE(history.takeFault()) << "one notice per run";
        EXPECT_EQ(history.setAsidePath(), file + ".defekt");
        EXPECT_EQ(fileBytes(file + ".defekt"), damaged) << "the damaged file is kept as it was";
        EXPECT_EQ(history.pendingCount(), 0u);
        // Only the answer given after the damage is counted; the 300 earlier ones stay in the file
        // set aside.
        EXPECT_EQ(RawDatabase(file).number("SELECT count(*) FROM review"), 1) << "the new file holds the answer";
        std::filesystem::remove(file + ".defekt");
    }
}

TEST_F(ReviewHistoryFiles, AnotherSetAsideFileIsNeverOverwritten)
{
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // The first name is taken, so the damaged file must move to the next one, ending in -2, and
    // both contents must survive.
    std::ofstream(file + ".defekt") << "older";
    std::ofstream(file) << "damaged";
    ReviewHistory history;
    history.open(file);
    EXPECT_EQ(history.setAsidePath(), file + ".defekt-2");
    EXPECT_EQ(fileBytes(file + ".defekt"), "older");
    EXPECT_EQ(fileBytes(file + ".defekt-2"), "damaged");
}

TEST_F(ReviewHistoryFiles, ALockedDatabaseKeepsTheAnswersUntilItIsFree)
{
    ReviewHistory history;
    StoreOptions noWaiting;
    // Without a wait the locked write fails at once, rather than holding up the test until a
    // timeout.
    noWaiting.busyTimeoutMs = 0;
    history.open(file, noWaiting);
    answerOn(history, kBaum, {{kDay, Grade::Good}});

    RawDatabase other(file);
    // BEGIN IMMEDIATE takes the write lock and keeps it until the ROLLBACK below, which also
    // removes the x and y record again.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE; INSERT INTO record(text1, text2) VALUES('x', 'y')"), SQLITE_OK);
    answerOn(history, kHaus, {{kDay, Grade::Again}});
    EXPECT_EQ(history.pendingCount(), 1u);
    EXPECT_EQ(history.takeFault(), HistoryFault::Locked);
    // The drill goes on with the answer in hand.
    EXPECT_EQ(history.memoryOf(kHaus).memory[0].misses, 1);
    // The day counts although its answer is still waiting to be written.
    EXPECT_EQ(history.practisedDays({kHaus}, kDay), std::vector<int>{kDay});
    EXPECT_EQ(history.memoryOf(kBaum).memory[0].answers, 1) << "what was stored stays readable";

    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    // This answer also carries the waiting one into the file: one for kBaum and two for kHaus make
    // the three rows.
    answerOn(history, kHaus, {{kDay, Grade::Good}});
    EXPECT_EQ(history.pendingCount(), 0u);
    EXPECT_FALSE(history.takeFault());
    EXPECT_EQ(other.number("SELECT count(*) FROM review"), 3);
    EXPECT_EQ(other.number("SELECT answers FROM memory JOIN record ON record.id = memory.record "
                           "WHERE text1 = 'Haus'"),
              2);
}

TEST_F(ReviewHistoryFiles, AFullDiskLosesNothingThatWasStored)
{
    int pages = 0;
    {
        ReviewHistory history;
        history.open(file);
        answerOn(history, kBaum, {{kDay, Grade::Good}});
    }
    // The size with one answer stored becomes the limit below, so further answers fit only into
    // space left in existing pages.
    pages = static_cast<int>(RawDatabase(file).number("PRAGMA page_count"));
    ASSERT_GT(pages, 0);

    ReviewHistory history;
    StoreOptions full;
    full.maxPages = pages;
    history.open(file, full);
    int answers = 0;
    // Stops at the first answer that could not be stored; the bound of 5000 ends the loop if the
    // limit never takes effect.
    while (history.pendingCount() == 0 && answers < 5000) {
        history.answer(recordKey("Wort" + std::to_string(answers), "word"), 1, kDay, Grade::Good, 1);
        ++answers;
    }
    ASSERT_GT(history.pendingCount(), 0u) << "the file never filled up";
    EXPECT_EQ(history.takeFault(), HistoryFault::Full);
    history.answer(kBaum, 1, kDay + 2, Grade::Good, 1);
    EXPECT_EQ(history.memoryOf(kBaum).memory[0].answers, 2) << "the drill goes on with the answer in hand";

    ReviewHistory later;
    later.open(file);
    EXPECT_EQ(later.memoryOf(kBaum).memory[0].answers, 1);
    // One row for kBaum plus the loop's answers without the last, which failed. If the loop ran 40
    // times, that is 1 + 40 - 1 = 40. The second kBaum answer is not in the file either.
    EXPECT_EQ(RawDatabase(file).number("SELECT count(*) FROM review"), 1 + answers - 1);
}

// Runs body as an ordinary user where the tests run as root, who may write
// to any file; returns body's verdict.
bool asOrdinaryUser(const std::function<bool()>& body)
{
    if (geteuid() != 0) return body();
    // The child works on a copy of the memory, so a failed expectation in it would not reach the
    // parent. Only the exit code does, which is why body returns a verdict.
    const pid_t child = fork();
    if (child == 0) {
        // The group must change first: once the user is no longer root, setgid would be refused.
        // If either call fails, body does not run and the verdict is false.
        const bool ok = setgid(65534) == 0 && setuid(65534) == 0 && body();
        // Ends the child here without exit handlers; otherwise it would go on through the
        // remaining tests beside its parent.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal, for example in a crash, counts as failed too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A read-only file in a folder open to everyone, and one in a read-only folder.
TEST_F(ReviewHistoryFiles, AReadOnlyFileIsReadButNeverWritten)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(file).parent_path();
    for (const bool folderReadOnly : {false, true}) {
        SCOPED_TRACE(folderReadOnly ? "read-only folder" : "writable folder");
        fs::remove_all(dir.path("daten"));
        {
            ReviewHistory history;
            history.open(file);
            answerOn(history, kHaus, {{kDay, Grade::Good}});
        }
        // The other user must be able to pass through each folder on the way to the file, and to
        // write beside it in the first round.
        for (const fs::path& p : {fs::path(dir.path("")), fs::path(dir.path("daten")), folder})
            fs::permissions(p, fs::perms::all);
        if (folderReadOnly)
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
        fs::permissions(file, fs::perms::owner_read | fs::perms::others_read);
        const std::string before = fileBytes(file);

        const bool ok = asOrdinaryUser([&] {
            ReviewHistory history;
            history.open(file);
            const bool readsStored = history.memoryOf(kHaus).memory[0].answers == 1;
            history.answer(kHaus, 1, kDay + 2, Grade::Good, 1);
            const bool keepsNew = history.memoryOf(kHaus).memory[0].answers == 2;
            const bool said = history.takeFault() == HistoryFault::ReadOnly;
            // Tells which of the three failed, as the caller sees a single yes or no.
            if (!readsStored || !keepsNew || !said)
                std::fprintf(stderr, "read %d, kept %d, said %d\n", readsStored, keepsNew, said);
            return readsStored && keepsNew && said;
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(fileBytes(file), before);
        // Gives back the write permission, without which the folder's content could not be deleted
        // by an ordinary user in the next round.
        fs::permissions(folder, fs::perms::all);
    }
}

TEST_F(ReviewHistoryFiles, AFolderThatCannotBeMadeKeepsTheHistoryInMemory)
{
    // A plain file named daten makes it impossible to create the folders below that name.
    std::ofstream(dir.path("daten")) << "a file where the folder should be";
    ReviewHistory history;
    history.open(file);
    EXPECT_EQ(history.takeFault(), HistoryFault::CannotCreate);
    answerOn(history, kHaus, {{kDay, Grade::Again}, {kDay + 1, Grade::Good}});
    // Nothing waits to be written when the history lives in memory alone, unlike with a locked or
    // full file.
    EXPECT_EQ(history.pendingCount(), 0u);
    EXPECT_EQ(history.memoryOf(kHaus).memory[0].answers, 2);
    EXPECT_EQ(history.practisedDays({kHaus, kBaum}, kDay), (std::vector<int>{kDay, kDay + 1}));
}

TEST_F(ReviewHistoryFiles, PractisedDaysAreThoseOfTheGivenRecordsFromTheGivenDay)
{
    ReviewHistory history;
    history.open(file);
    answerOn(history, kHaus, {{kDay, Grade::Good}, {kDay + 2, Grade::Good}});
    history.seen(kHaus, 2, kDay + 5);
    answerOn(history, kBaum, {{kDay + 7, Grade::Good}});
    // kDay lies before the first day asked for, and kDay + 7 belongs to kBaum. The card merely
    // seen on kDay + 5 counts as practice.
    EXPECT_EQ(history.practisedDays({kHaus}, kDay + 1), (std::vector<int>{kDay + 2, kDay + 5}));
    // The first day is included, and the days of both records come merged in ascending order.
    EXPECT_EQ(history.practisedDays({kHaus, kBaum}, kDay), (std::vector<int>{kDay, kDay + 2, kDay + 5, kDay + 7}));
    EXPECT_TRUE(history.practisedDays({recordKey("nie", "never")}, kDay).empty());
}

}  // namespace
