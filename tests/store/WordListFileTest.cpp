// Telling word lists by their content, and refusing hostile ones within the
// limits: bombs, paths outside a package, huge databases, entities.

#include "store/WordListFile.h"
#include "store/ZipPackage.h"

#include "TestApp.h"
#include "WordListFixtures.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Translations belong to identifiers through their ids, so 0 is the German side and 1 the English
// one. The other samples that expectRead accepts as read hold the same single pair, because it
// compares with exactly these two texts.
constexpr const char* kKvtml = R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0"><identifiers><identifier id="0"><name>Deutsch</name></identifier>
<identifier id="1"><name>Englisch</name></identifier></identifiers>
<entries><entry id="0"><translation id="0"><text>Haus</text></translation>
<translation id="1"><text>house</text></translation></entry></entries></kvtml>)";

constexpr const char* kPauker = R"(<?xml version="1.0" encoding="UTF-8"?>
<Lesson LessonFormat="1.7"><Batch><Card><FrontSide><Text>Haus</Text></FrontSide>
<ReverseSide><Text>house</Text></ReverseSide></Card></Batch></Lesson>)";

// The entry of type 16 carries the texts, and the one of type 6 is a card pointing to them through
// fact="f1". The two entries are thus one fact and one card, from which a single record is
// expected.
constexpr const char* kCardsXml = R"(<openSM2sync number_of_entries="2">
<log type="16" o_id="f1"><f>Haus</f><b>house</b></log>
<log type="6" o_id="c1" card_t="1" fact="f1" fact_v="1.1"></log></openSM2sync>)";

std::string cardsPackage(const std::string& cardsXml)
{
    return zipBytes({{"cards.xml", cardsXml}, {"METADATA", "card_set_name:Haus\n"}});
}

// When recognised is false, the reader is to return no value at all, and kind and status are not
// looked at. A recognised file that cannot be used is different: it returns a list whose status
// tells why.
struct Expected {
    bool recognised;
    WordListKind kind;
    WordListStatus status;
};

// A failing ASSERT leaves only this function, so one bad row does not keep the caller's loop from
// trying the next. The function has to return void for these assertions to compile.
void expectRead(const std::optional<WordList>& list, const Expected& expected)
{
    ASSERT_EQ(list.has_value(), expected.recognised);
    // Both sides agree by now, so a missing list was expected and nothing is left to compare.
    if (!list) return;
    EXPECT_EQ(list->status, expected.status);
    // For the WrongEncoding and UnknownXml rows the kind written in the table is not checked.
    if (expected.status == WordListStatus::Read || expected.status == WordListStatus::Broken) {
        EXPECT_EQ(list->kind, expected.kind);
    }
    if (expected.status == WordListStatus::Read) {
        // Has to stop here on any other size, since the next lines index element 0.
        ASSERT_EQ(list->records.size(), 1u);
        EXPECT_EQ(list->records[0].text1, "Haus");
        EXPECT_EQ(list->records[0].text2, "house");
    } else {
        EXPECT_TRUE(list->records.empty());
    }
}

}  // namespace

// Each row pairs bytes with a name that may contradict them. The KDE document called Tiere.txt is
// still read as Kvtml, while the plain line Haus;house called x.kvtml becomes a Broken Kvtml list,
// as only its name points to a kind. The similar line Haus,house under a.csv gives no list.
TEST(WordListFile, TheContentDecidesTheNameOnlyForDamagedFiles)
{
    constexpr Expected kNoWordList = {false, WordListKind::Kvtml, WordListStatus::Read};
    struct Row {
        const char* name;
        std::string bytes;
        const char* path;
        Expected expected;
    };
    // The Latin-1 literal is split after \xDF because a hex escape swallows every hex digit that
    // follows it, and the e of the word would be one. In \x08garbage the g ends the escape by
    // itself.
    const Row rows[] = {
        {"KDE document", kKvtml, "Tiere.kvtml", {true, WordListKind::Kvtml, WordListStatus::Read}},
        {"KDE document named as a table", kKvtml, "Tiere.txt", {true, WordListKind::Kvtml, WordListStatus::Read}},
        {"Pauker lesson",
         gzipBytes(kPauker),
         "Englisch.pau.gz",
         {true, WordListKind::Pauker, WordListStatus::Read}},
        {"Pauker lesson unpacked", kPauker, "Englisch.pau", {true, WordListKind::Pauker, WordListStatus::Read}},
        {"Pauker lesson of any name",
         gzipBytes(kPauker),
         "lektion",
         {true, WordListKind::Pauker, WordListStatus::Read}},
        {"Mnemosyne card set",
         cardsPackage(kCardsXml),
         "Haus.cards",
         {true, WordListKind::Mnemosyne, WordListStatus::Read}},
        {"Anki package named zip",
         ankiPackageBytes(basicAnkiCollection({{"Haus", "house"}}), AnkiPackageForm::Current),
         "deck.zip",
         {true, WordListKind::Anki, WordListStatus::Read}},
        {"Anki collection package",
         ankiPackageBytes(basicAnkiCollection({{"Haus", "house"}}), AnkiPackageForm::Current),
         "Sammlung.colpkg",
         {true, WordListKind::Anki, WordListStatus::Read}},
        {"table named as a package",
         "Haus\thouse\n",
         "Deck.apkg",
         {true, WordListKind::Anki, WordListStatus::Broken}},
        {"table named as a KDE document",
         "Haus;house\n",
         "x.kvtml",
         {true, WordListKind::Kvtml, WordListStatus::Broken}},
        {"KDE document declaring UTF-8 and holding Latin-1",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kvtml><e><o>Stra\xDF"
         "e</o><t>street</t></e></kvtml>",
         "Alt.kvtml",
         {true, WordListKind::Kvtml, WordListStatus::WrongEncoding}},
        {"broken gzip named as a lesson",
         "\x1F\x8B\x08garbage",
         "x.pau.gz",
         {true, WordListKind::Pauker, WordListStatus::Broken}},
        {"package without a collection",
         zipBytes({{"media", "{}"}}),
         "Deck.apkg",
         {true, WordListKind::Anki, WordListStatus::Broken}},
        {"unknown XML",
         "<?xml version=\"1.0\"?><addresses><a>x,y</a></addresses>",
         "a.csv",
         {true, WordListKind::Kvtml, WordListStatus::UnknownXml}},
        {"table starting with a tag", "<b>Haus</b>\thouse\n", "a.txt", kNoWordList},
        {"plain table", "Haus,house\n", "a.csv", kNoWordList},
        {"other program's ZIP", zipBytes({{"content.xml", "<office/>"}}), "a.ods", kNoWordList},
        {"gzip of a table", gzipBytes("Haus,house\n"), "a.csv.gz", kNoWordList},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The path is only a name here: the bytes are passed in directly and the test creates no
        // such file. With no third argument the default limits apply.
        expectRead(readWordListBytes(row.bytes, row.path), row.expected);
    }
}

TEST(WordListFile, APackageIsReadFromTheFileEntryByEntry)
{
    TempDir dir;
    const std::string path = dir.write(
        "Deck.apkg", ankiPackageBytes(basicAnkiCollection({{"Haus", "house"}}), AnkiPackageForm::Legacy21));
    expectRead(readWordListPackageFile(path), {true, WordListKind::Anki, WordListStatus::Read});
    // Zero bytes hold no ZIP structure at all, yet the outcome is a Broken Anki list and not a
    // missing value.
    expectRead(readWordListPackageFile(dir.write("leer.apkg", "")),
               {true, WordListKind::Anki, WordListStatus::Broken});
}

TEST(WordListFile, HostileFilesAreRefusedWithinTheLimits)
{
    // The limits are far lower than the program's, so that the bombs are quick to build.
    const WordListLimits limits{std::size_t{1} << 20, 1000};
    // The limit is 2^20 = 1,048,576 bytes, so this is 1,048,577, the smallest size that counts as
    // too large. The bombs below unpack to exactly this much.
    const std::uint64_t overLimit = limits.unpackedBytes + 1;
    // The length 16 is given because the header ends in a zero byte, at which a string built from
    // the bare literal would stop. The whole comes to 16 + 1,048,577 = 1,048,593 bytes.
    const std::string hugeDatabase = std::string("SQLite format 3\0", 16) + std::string(overLimit, '\0');
    // A billion laughs: ten levels of ten references each.
    std::string laughs = R"(<?xml version="1.0"?><!DOCTYPE kvtml [<!ENTITY a "aaaaaaaaaa">)";
    // Each entity refers ten times to the one before it. With a holding 10 letters, b expands to
    // 100, c to 1,000 and j to 10^10, although the document itself stays below one kilobyte.
    for (char level = 'b'; level <= 'j'; ++level) {
        laughs += std::string("<!ENTITY ") + level + " \"";
        // The subtraction yields an int, and the cast turns it back into a letter: inside c this
        // writes &b; ten times.
        for (int i = 0; i < 10; ++i) laughs += std::string("&") + static_cast<char>(level - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><kvtml><e><o>&j;</o><t>x</t></e></kvtml>";
    // A readable collection, so that the entry with the bad name is the only ground for refusing
    // the package it is put into.
    const std::string collection = ankiCollectionBytes(basicAnkiCollection({{"Haus", "house"}}));
    struct Row {
        const char* name;
        std::string bytes;
        const char* path;
        WordListStatus status;
    };
    // The ZIP entries that lie about their size differ in the claim alone: 1000 is below the limit
    // and ends as Broken, while 0xFFFFFFF0, or 4,294,967,280, is above it and ends as TooLarge. In
    // the zstd row the bomb sits one layer deeper, inside an entry that is itself small. The rows
    // with bad paths also hold usable content, and still the whole package is refused.
    const Row rows[] = {
        {"gzip bomb", gzipBytes(std::string(overLimit, '\0')), "Bombe.pau.gz", WordListStatus::TooLarge},
        {"gzip bomb of any name", gzipBytes(std::string(overLimit, '\0')), "bombe.gz", WordListStatus::TooLarge},
        // Never more than the header claims is unpacked; what is unpacked then fails its checksum.
        {"ZIP entry whose header claims 1000 bytes", lyingZipBomb("collection.anki21", overLimit, 1000),
         "Bombe.apkg", WordListStatus::Broken},
        {"ZIP entry whose header claims 4 GB", lyingZipBomb("collection.anki21", overLimit, 0xFFFFFFF0),
         "Bombe.apkg", WordListStatus::TooLarge},
        {"zstd bomb", zipBytes({{"collection.anki21b", zstdBytes(std::string(overLimit, '\0'))}}), "Bombe.apkg",
         WordListStatus::TooLarge},
        {"huge database", zipBytes({{"collection.anki21", hugeDatabase}}), "Riesig.apkg",
         WordListStatus::TooLarge},
        {"package naming a parent folder", zipBytes({{"collection.anki21", collection}, {"../../evil.sh", "x"}}),
         "Deck.apkg", WordListStatus::UnsafePaths},
        {"package naming an absolute path", zipBytes({{"cards.xml", kCardsXml}, {"/tmp/evil", "x"}}), "Set.cards",
         WordListStatus::UnsafePaths},
        {"package naming a drive", zipBytes({{"cards.xml", kCardsXml}, {"C:\\evil.bat", "x"}}), "Set.cards",
         WordListStatus::UnsafePaths},
        {"entity expansion", laughs, "Lachen.kvtml", WordListStatus::Entities},
        {"external entity",
         R"(<?xml version="1.0"?><!DOCTYPE kvtml [<!ENTITY x SYSTEM "file:///etc/passwd">]><kvtml><e><o>&x;</o><t>y</t></e></kvtml>)",
         "Fremd.kvtml", WordListStatus::Entities},
        {"undeclared entity", R"(<!DOCTYPE Lesson SYSTEM "x.dtd"><Lesson><Batch>&x;</Batch></Lesson>)", "x.pau",
         WordListStatus::Entities},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<WordList> list = readWordListBytes(row.bytes, row.path, limits);
        // A refusal is a list with a status, never a missing value, which would mean that the file
        // is no word list. This stops the whole test, not just the row, because the next lines use
        // the list.
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(list->status, row.status);
        // No records gathered before the refusal may be handed out.
        EXPECT_TRUE(list->records.empty());
    }
}

// Every document holds three entries against a limit of two. Reaching the limit is not an error:
// the status stays Read, the first two records are kept and moreNotCounted tells that something
// was left out. In the lesson the third card stands in a second batch, so the count has to run
// across batches.
TEST(WordListFile, EveryReaderStopsAfterTheLimitOfEntries)
{
    // The size limit stays at the full constant, so that only the limit of two entries can take
    // effect.
    const WordListLimits limits{kMaxUnpackedBytes, 2};
    // Used three times with the same id and without any card naming it; the copies still have to
    // count as separate entries.
    const std::string fact = R"(<log type="16" o_id="f"><f>Haus</f><b>house</b></log>)";
    const std::string card =
        R"(<Card><FrontSide><Text>Haus</Text></FrontSide><ReverseSide><Text>house</Text></ReverseSide></Card>)";
    struct Row {
        const char* name;
        std::string bytes;
        const char* path;
    };
    const Row rows[] = {
        {"KDE document",
         "<kvtml><e><o>Haus</o><t>house</t></e><e><o>Haus</o><t>house</t></e><e><o>Haus</o><t>house</t></e></"
         "kvtml>",
         "a.kvtml"},
        {"Pauker lesson", "<Lesson><Batch>" + card + card + "</Batch><Batch>" + card + "</Batch></Lesson>",
         "a.pau"},
        {"Mnemosyne card set", cardsPackage("<openSM2sync>" + fact + fact + fact + "</openSM2sync>"), "a.cards"},
        {"Anki package",
         ankiPackageBytes(basicAnkiCollection({{"Haus", "house"}, {"Haus", "house"}, {"Haus", "house"}}),
                          AnkiPackageForm::Current),
         "a.apkg"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<WordList> list = readWordListBytes(row.bytes, row.path, limits);
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(list->status, WordListStatus::Read);
        EXPECT_EQ(list->records.size(), 2u);
        EXPECT_TRUE(list->moreNotCounted);
    }
}

TEST(WordListFile, ADatabaseThatWouldRunForeverIsRefused)
{
    // notes as a view over an endless recursive query: views from a file never run.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // Creating the view does not run it. UNION ALL drops no duplicates and the query has no end
    // condition, so a reader that selected from notes would never finish. Its columns are named
    // mid and flds, and char(31) is the separator Anki puts between the fields of a note.
    sqlite3_exec(
        db,
        "CREATE TABLE col (models text); CREATE VIEW notes AS WITH RECURSIVE n(x) AS "
        "(SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT 1 AS mid, 'a' || char(31) || 'b' AS flds FROM n;",
        nullptr, nullptr, nullptr);
    sqlite3_int64 size = 0;
    // Gives the database image in a buffer from SQLite's allocator, which the caller owns and
    // releases with sqlite3_free, after the bytes have been copied.
    unsigned char* data = sqlite3_serialize(db, "main", &size, 0);
    // The size is passed along because a database image contains zero bytes.
    const std::string bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    sqlite3_free(data);
    sqlite3_close(db);
    const std::optional<WordList> list = readWordListBytes(zipBytes({{"collection.anki2", bytes}}), "Endlos.apkg");
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->status, WordListStatus::Broken);
}

TEST(WordListFile, ZipDirectoriesBeyondTheLimitsAreNotOpened)
{
    // Builds only the record that ends a ZIP file: 4 bytes of signature, 4 of disk numbers, 2 + 2
    // of entry counts, 4 of directory size and 6 of offset and comment length, 22 in all. No
    // directory precedes it, so the check can judge by the claimed numbers alone.
    const auto record = [](std::uint16_t entries, std::uint32_t directoryBytes) {
        std::string end("PK\x05\x06", 4);
        end.append(4, '\0');  // disk numbers
        // The format stores the count twice, for this disk and in total, with the low byte first.
        for (int copy = 0; copy < 2; ++copy)
            end += {static_cast<char>(entries & 0xFF), static_cast<char>(entries >> 8)};
        // Low byte first: 20 << 20 is 0x01400000 and is written as 00 00 40 01.
        for (int i = 0; i < 4; ++i) end += static_cast<char>((directoryBytes >> (8 * i)) & 0xFF);
        end.append(6, '\0');  // offset and comment length
        return end;
    };
    EXPECT_TRUE(zipDirectoryWithinLimits(record(2, 100)));
    EXPECT_FALSE(zipDirectoryWithinLimits(record(2, 20 << 20))) << "a directory of 20 MB";
    // 0xFFFF is the largest value the field can hold and marks that the real count stands in a
    // ZIP64 record.
    EXPECT_FALSE(zipDirectoryWithinLimits(record(0xFFFF, 100))) << "ZIP64";
}

TEST(WordListFile, ReadingAPackageWritesNoFileAnywhere)
{
    // The collection is read from memory: no temporary copy is made, so none
    // can be left behind, not even when the reading fails half-way.
    TempDir packages;
    const std::string good = packages.write(
        "Deck.apkg", ankiPackageBytes(basicAnkiCollection({{"Haus", "house"}}), AnkiPackageForm::Legacy21));
    // The header is right and the 4096 bytes after it are not, so the reading fails only once the
    // data has been taken for a database.
    const std::string broken = packages.write(
        "Kaputt.apkg",
        zipBytes({{"collection.anki21", std::string("SQLite format 3\0", 16) + std::string(4096, '\x7F')}}));
    // Unpacks to 2 MiB, twice the limit set below.
    const std::string bomb =
        packages.write("Bombe.apkg", zipBytes({{"collection.anki21b", zstdBytes(std::string(2 << 20, '\0'))}}));
    TempDir watched;
    const std::string folder = watched.path("");
    struct Variable {
        const char* name;
        std::optional<std::string> before;
    };
    Variable variables[] = {{"TMPDIR", {}}, {"SQLITE_TMPDIR", {}}};
    for (Variable& variable : variables) {
        // The value is copied into a string because the pointer from getenv may no longer be valid
        // after setenv. A variable that was not set keeps an empty optional.
        if (const char* value = std::getenv(variable.name)) variable.before = value;
        setenv(variable.name, folder.c_str(), 1);
    }
    const WordListLimits limits{std::size_t{1} << 20, 1000};
    // All three results are collected before anything is asserted: a failing ASSERT would leave
    // the test at once, with the changed variables still in place for later tests.
    const std::optional<WordList> read = readWordListPackageFile(good, limits);
    const std::optional<WordList> refused = readWordListPackageFile(broken, limits);
    const std::optional<WordList> tooLarge = readWordListPackageFile(bomb, limits);
    for (const Variable& variable : variables) {
        // A variable that did not exist is removed again, since setting it to an empty text would
        // not be the same state.
        if (variable.before)
            setenv(variable.name, variable.before->c_str(), 1);
        else
            unsetenv(variable.name);
    }
    ASSERT_TRUE(read && refused && tooLarge);
    EXPECT_EQ(read->status, WordListStatus::Read);
    EXPECT_EQ(refused->status, WordListStatus::Broken);
    EXPECT_EQ(tooLarge->status, WordListStatus::TooLarge);
    // Both variables pointed here during the three reads, so a temporary file left in the usual
    // place would show up.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // Only the three packages written above may be there, with nothing added beside them. The
    // empty braces stand for the end iterator.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(packages.path("")), {}), 3);
}
