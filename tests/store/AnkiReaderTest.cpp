// Anki packages built with SQLite, zstd and libzip as Anki's exports are.

#include "store/AnkiReader.h"
#include "store/WordListFile.h"

#include "WordListFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// Flattens the list to plain pairs, so that one EXPECT_EQ compares count, order and both texts of
// every record at once.
Records recordsOf(const WordList& list)
{
    Records records;
    for (const RecordTexts& record : list.records) records.emplace_back(record.text1, record.text2);
    return records;
}

// A fatal ASSERT needs a function returning void, so a package that is not recognised is noted
// with ADD_FAILURE and an empty list goes back. The caller's own expectations then run on that
// list instead of on an empty optional.
WordList readPackage(const std::string& bytes, const std::string& name = "Deck.apkg")
{
    std::optional<WordList> list = readWordListBytes(bytes, name);
    if (!list) {
        ADD_FAILURE() << "not recognised as a word list";
        return {};
    }
    return std::move(*list);
}

}  // namespace

TEST(AnkiPackage, EachFormTakesItsRealCollectionNotThePlaceholder)
{
    const AnkiCollection deck = basicAnkiCollection({{"Haus", "house"}, {"Baum", "tree"}});
    // Only the schema differs from deck: the notes are the same, so one set of expected records
    // and field names holds for every row below.
    AnkiCollection legacy = deck;
    legacy.schema = AnkiSchema::Json11;
    struct Row {
        const char* name;
        std::string package;
    };
    const Row rows[] = {
        {"current: zstd collection.anki21b", ankiPackageBytes(deck, AnkiPackageForm::Current)},
        {"collection.anki21", ankiPackageBytes(legacy, AnkiPackageForm::Legacy21)},
        {"collection.anki2 alone", ankiPackageBytes(legacy, AnkiPackageForm::Legacy2)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WordList list = readPackage(row.package);
        EXPECT_EQ(list.kind, WordListKind::Anki);
        EXPECT_EQ(list.status, WordListStatus::Read);
        EXPECT_EQ(recordsOf(list), (Records{{"Haus", "house"}, {"Baum", "tree"}}));
        EXPECT_EQ(list.definition1, "Front");
        EXPECT_EQ(list.definition2, "Back");
    }
}

TEST(AnkiPackage, FieldNamesComeFromTheFirstNotesType)
{
    // Schema 18 keeps note types and their fields in tables of their own, schema 11 as JSON in the
    // collection's single row, so the names are looked up in two different ways.
    for (const AnkiSchema schema : {AnkiSchema::Tables18, AnkiSchema::Json11}) {
        SCOPED_TRACE(schema == AnkiSchema::Tables18 ? "schema 18" : "schema 11");
        AnkiCollection collection;
        collection.schema = schema;
        // A whole collection lists Cloze first.
        collection.noteTypes = {{1, "Cloze", {"Text", "Back Extra"}},
                                {2, "Vokabeln", {"Deutsch", "Englisch", "Notiz"}}};
        // The first note has type 2, which is listed second, so taking the first listed type would
        // give "Text" and "Back Extra". Its third field "das" is dropped, and the cloze marks
        // around "Berlin" go while the word stays.
        collection.notes = {{2, {"Haus", "house", "das"}}, {1, {"{{c1::Berlin}} ist eine Stadt", "Spree"}}};
        const WordList list = readAnkiCollection(ankiCollectionBytes(collection));
        EXPECT_EQ(list.definition1, "Deutsch");
        EXPECT_EQ(list.definition2, "Englisch");
        EXPECT_EQ(recordsOf(list), (Records{{"Haus", "house"}, {"Berlin ist eine Stadt", "Spree"}}));
    }
}

TEST(AnkiPackage, FieldRowsOfANoteTypeThatIsGoneAreNotNames)
{
    AnkiCollection collection = basicAnkiCollection({});
    // The note points to type 99, for which only field rows exist and no note type. The note is
    // still read, but both names stay empty.
    collection.notes = {{99, {"Haus", "house"}}};
    collection.staleNoteType = 99;
    collection.staleFieldNames = {"Alt 1", "Alt 2"};
    const WordList list = readAnkiCollection(ankiCollectionBytes(collection));
    EXPECT_EQ(recordsOf(list), (Records{{"Haus", "house"}}));
    EXPECT_EQ(list.definition1, "");
    EXPECT_EQ(list.definition2, "");
}

TEST(AnkiPackage, HtmlFieldsBecomeTextsAndWhatIsLeftOutIsCounted)
{
    // The one-field note and the one with an empty first field are the two empty entries; the
    // other three are kept. Entities are decoded once only, so "&amp;amp;" ends as "&amp;", and a
    // tab or line end inside a field becomes a blank.
    std::vector<std::vector<std::string>> notes = {
        {"<div>der Hund</div>[sound:hund.mp3]", "the dog<br><img src=\"dog.jpg\">"},
        {"nur eine Seite"},
        {"&lt;b&gt;", "&amp;amp;"},
        {"", "leer vorne"},
        {"Tab\tund\nZeile", "x"},
    };
    for (int i = 1; i <= 500; ++i) notes.push_back({"Wort " + std::to_string(i), "word"});
    const WordList list = readAnkiCollection(ankiCollectionBytes(basicAnkiCollection(notes)));
    // Fatal, because the lines below index into the records.
    ASSERT_EQ(list.records.size(), 500u);
    EXPECT_EQ(recordsOf(list)[0], (std::pair<std::string, std::string>("der Hund", "the dog")));
    EXPECT_EQ(recordsOf(list)[1], (std::pair<std::string, std::string>("<b>", "&amp;")));
    EXPECT_EQ(recordsOf(list)[2], (std::pair<std::string, std::string>("Tab und Zeile", "x")));
    EXPECT_EQ(list.soundReferences, 1);
    EXPECT_EQ(list.imageReferences, 1);
    EXPECT_EQ(list.emptyEntries, 2);
    EXPECT_EQ(list.entriesOverLimit, 3) << "503 notes with two fields, 500 taken";
    EXPECT_FALSE(list.moreNotCounted);
}

TEST(AnkiPackage, ACollectionSavedInWriteAheadModeIsRead)
{
    std::string bytes = ankiCollectionBytes(basicAnkiCollection({{"Haus", "house"}}));
    // Bytes 18 and 19 of an SQLite header are the write and read format versions, where 2 means
    // write-ahead logging. Nothing else changes, so the record must still come out with no log
    // file beside it.
    bytes[18] = 2;
    bytes[19] = 2;
    const WordList list = readAnkiCollection(bytes);
    EXPECT_EQ(recordsOf(list), (Records{{"Haus", "house"}}));
}

TEST(AnkiPackage, DamagedCollectionsAreRefused)
{
    const std::string good = ankiCollectionBytes(basicAnkiCollection({{"Haus", "house"}}));
    // The cut keeps the header, so this row still starts like a database and fails only for its
    // missing pages, unlike the row of plain text.
    std::string pagesCut = good.substr(0, good.size() / 2);
    struct Row {
        const char* name;
        std::string bytes;
    };
    const Row rows[] = {
        {"no database", "this is no database"},
        {"half a database", pagesCut},
        {"empty", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(readAnkiCollection(row.bytes).status, WordListStatus::Broken);
    }
    // An intact collection without notes is told apart from a damaged one.
    EXPECT_EQ(readAnkiCollection(ankiCollectionBytes(basicAnkiCollection({}))).status, WordListStatus::NoRecords);
}
