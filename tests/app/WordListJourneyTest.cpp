// Other programs' word lists through every way a file is opened: "Laden",
// the second file of a merge, a file named at start and the conversion of
// the command line; real files in a temporary folder, built as those
// programs write them.

#include "app/StartUp.h"
#include "core/FileReports.h"
#include "core/LearnFile.h"

#include "TestApp.h"
#include "WordListFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// Store records are numbered from 1. The order is kept, so comparing two lists also checks the
// sequence.
Records storeRecords(const RecordStore& store)
{
    Records records;
    for (int n = 1; n <= store.recordCount; ++n)
        records.emplace_back(store.record(n).text1, store.record(n).text2);
    return records;
}

// Returns all messages in order, so comparing the whole list also proves that no further alert
// came.
std::vector<std::string> alertTexts(const ScriptedServices& services)
{
    std::vector<std::string> texts;
    for (const RecordedAlert& alert : services.alerts()) texts.push_back(alert.message);
    return texts;
}

// No notice becomes an empty list, which demands that no alert was shown at all.
std::vector<std::string> noticesOf(const std::string& notice)
{
    if (notice.empty()) return {};
    return {notice};
}

// One line, as the conversion prints it.
std::string oneLine(std::string text)
{
    // The bar separates the lines of an alert; "nicht lesbar !|Sie ist" becomes "nicht lesbar !
    // Sie ist".
    for (char& c : text)
        if (c == '|') c = ' ';
    return text;
}

// The records in hand before a file is opened. A load must replace them completely, and a refused
// file must leave them as they are.
const Records kOld = {{"alt", "old"}, {"Baum", "tree"}};

// KDE's library leaves a translation without text empty; the first
// identifier has only its locale; texts are plain, not HTML.
constexpr const char* kKdeDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">
<kvtml version="2.0">
 <identifiers>
  <identifier id="0"><name></name><locale>de</locale></identifier>
  <identifier id="1"><name>Englisch</name><locale>en</locale></identifier>
 </identifiers>
 <entries>
  <entry id="0"><translation id="0"><text>Haus</text></translation><translation id="1"><text>house</text></translation></entry>
  <entry id="1"><translation id="0"><text>Katze</text></translation><translation id="1"/></entry>
  <entry id="2"><translation id="0"><text>F&amp;E &lt;Test&gt;</text></translation><translation id="1"><text>R&amp;D</text></translation></entry>
 </entries>
</kvtml>
)";

// Names no languages, so the definitions fall back to "Feld 1" and "Feld 2". The cards lie in two
// batches that must come out as one list.
constexpr const char* kPaukerLesson = R"(<?xml version="1.0" encoding="UTF-8"?>
<Lesson LessonFormat="1.7"><Description>Tiere</Description>
<Batch><Card><FrontSide><Text>Hund</Text></FrontSide><ReverseSide><Text>dog</Text></ReverseSide></Card></Batch>
<Batch><Card><FrontSide><Text>Katze</Text></FrontSide><ReverseSide><Text>cat</Text></ReverseSide></Card></Batch>
</Lesson>
)";

// A fact shown both ways has two cards and is one record.
constexpr const char* kCardsXml = R"(<openSM2sync number_of_entries="5">
<log type="16" o_id="f1"><f>Haus</f><b>house&lt;img src="haus.png"&gt;</b></log>
<log type="16" o_id="f2"><f>Baum</f><b>tree</b></log>
<log type="6" o_id="c1" card_t="2" fact="f1" fact_v="2.1"></log>
<log type="6" o_id="c2" card_t="2" fact="f1" fact_v="2.2"></log>
<log type="6" o_id="c3" card_t="1" fact="f2" fact_v="1.1"></log>
</openSM2sync>
)";

// Packs the cards together with a METADATA entry, so the rows differ only in their cards.
std::string cardSet(const std::string& cardsXml)
{
    return zipBytes({{"cards.xml", cardsXml}, {"METADATA", "card_set_name:Tiere\n"}});
}

// 501 notes in a whole collection of the older schema: one beyond the limit.
AnkiCollection largeCollection()
{
    std::vector<std::vector<std::string>> notes;
    for (int i = 1; i <= 501; ++i) notes.push_back({"Wort " + std::to_string(i), "word " + std::to_string(i)});
    return basicAnkiCollection(notes, AnkiSchema::Json11);
}

// What must remain of the large collection: the first 500 notes in their order, with "Wort 501"
// the one dropped.
Records largeRecords()
{
    Records records;
    for (int i = 1; i <= 500; ++i) records.emplace_back("Wort " + std::to_string(i), "word " + std::to_string(i));
    return records;
}

// One row serves all four ways of opening a file, so a new format is added once and tested
// everywhere. The bytes are a std::string because packed files can contain zero bytes, which would
// cut a C string short.
struct Format {
    const char* name;
    const char* file;
    std::string bytes;
    Records records;
    const char* definition1;
    const char* definition2;
    std::string notice;     // after the records are taken; "" for none
    const char* leftOut;    // the conversion's count of entries left out
    std::string mediaLine;  // what the conversion adds about sounds and pictures
    const char* learnFile;  // the name saving proposes
};

std::vector<Format> formats()
{
    // The KDE document has three entries; "Katze" has no translation, so two are taken and one is
    // reported. Its first language has an empty name and is called by its locale "de". In the card
    // set a picture is lost but no entry, hence a notice together with "0 Einträge". The Anki
    // notes lose their markup, and "Maus" with its empty back is dropped. The large collection
    // goes one over the limit: 500 taken, 1 left out.
    return {
        {"KDE vocabulary document",
         "Tiere.kvtml",
         kKdeDocument,
         {{"Haus", "house"}, {"F&E <Test>", "R&D"}},
         "de",
         "Englisch",
         "2 Einträge wurden übernommen:|1 Eintrag mit einem leeren Feld wurde weggelassen.",
         "1 Eintrag",
         "",
         "Tiere.LQO"},
        {"KDE vocabulary document under another name",
         "Tiere.xml",
         kKdeDocument,
         {{"Haus", "house"}, {"F&E <Test>", "R&D"}},
         "de",
         "Englisch",
         "2 Einträge wurden übernommen:|1 Eintrag mit einem leeren Feld wurde weggelassen.",
         "1 Eintrag",
         "",
         "Tiere.LQO"},
        {"Pauker lesson",
         "Tiere.pau.gz",
         gzipBytes(kPaukerLesson),
         {{"Hund", "dog"}, {"Katze", "cat"}},
         "Feld 1",
         "Feld 2",
         "",
         "0 Einträge",
         "",
         "Tiere.LQO"},
        {"Pauker lesson unpacked",
         "Tiere.pau",
         kPaukerLesson,
         {{"Hund", "dog"}, {"Katze", "cat"}},
         "Feld 1",
         "Feld 2",
         "",
         "0 Einträge",
         "",
         "Tiere.LQO"},
        {"Mnemosyne card set",
         "Tiere.cards",
         cardSet(kCardsXml),
         {{"Haus", "house"}, {"Baum", "tree"}},
         "Feld 1",
         "Feld 2",
         "2 Einträge wurden übernommen:|1 Bild wurde weggelassen.",
         "0 Einträge",
         " 1 Bild wurde weggelassen.",
         "Tiere.LQO"},
        {"Anki package",
         "Tiere.apkg",
         ankiPackageBytes(basicAnkiCollection({{"<b>Hund</b>[sound:hund.mp3]", "dog<img src=\"dog.png\">"},
                                               {"Katze&nbsp;", "{{c1::cat}}"},
                                               {"Maus", ""}}),
                          AnkiPackageForm::Current),
         {{"Hund", "dog"}, {"Katze", "cat"}},
         "Front",
         "Back",
         "2 Einträge wurden übernommen:|1 Eintrag mit einem leeren Feld wurde weggelassen.|1 Ton wurde "
         "weggelassen.|1 Bild wurde weggelassen.",
         "1 Eintrag",
         " 1 Ton wurde weggelassen. 1 Bild wurde weggelassen.",
         "Tiere.LQO"},
        {"Anki collection of more notes than a file holds", "Sammlung.colpkg",
         ankiPackageBytes(largeCollection(), AnkiPackageForm::Legacy21), largeRecords(), "Front", "Back",
         "Nur die ersten 500 Einträge wurden übernommen:|1 weiterer Eintrag wurde weggelassen.", "1 Eintrag", "",
         "Sammlung.LQO"},
    };
}

struct Refused {
    const char* name;
    const char* file;
    std::string bytes;
    std::string message;
};

// Each file is spoiled in one particular way and carries the exact message expected for it. The
// same text is checked for all four ways of opening, in the conversion with the file name in front
// and on one line.
std::vector<Refused> refusedFiles()
{
    const std::string pauker = gzipBytes(kPaukerLesson);
    // A sound collection, so that the package with the parent folder has only that path to be
    // refused for.
    const std::string collection = ankiCollectionBytes(basicAnkiCollection({{"Haus", "house"}}));
    // The first row would make a good semicolon table; its ending promises a KDE document, and it
    // must not be read as anything else. In the second row the literal is split after \xDF because
    // the following "e" is a hex digit and would be drawn into the escape. That single byte is no
    // valid UTF-8 at this place, although the document declares UTF-8. The cut lesson keeps the
    // first half of its gzip bytes.
    return {
        {"a table named as a KDE document", "Liste.kvtml", "Haus;house\nBaum;tree\n",
         "Diese Datei ist als KDE-Vokabeldatei nicht lesbar !|Sie ist beschädigt oder keine Datei dieser Art."},
        {"a KDE document that declares UTF-8 and holds other bytes", "Alt.kvtml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kvtml><e><o>Stra\xDF"
         "e</o><t>street</t></e></kvtml>",
         "Diese Datei (KDE-Vokabeldatei) ist nicht lesbar:|Ihre Zeichen passen nicht zu der Kodierung, die sie "
         "angibt."},
        {"a KDE document with an external entity", "Fremd.kvtml",
         R"(<?xml version="1.0"?><!DOCTYPE kvtml [<!ENTITY x SYSTEM "file:///etc/passwd">]><kvtml><e><o>&x;</o><t>y</t></e></kvtml>)",
         "Diese Datei (KDE-Vokabeldatei) wird nicht gelesen:|Sie enthält XML-Entitäten, die Lernquirl zum Schutz "
         "nicht auflöst."},
        {"a Pauker lesson cut short", "Tiere.pau.gz", pauker.substr(0, pauker.size() / 2),
         "Diese Datei ist als Pauker-Lektion nicht lesbar !|Sie ist beschädigt oder keine Datei dieser Art."},
        {"a card set without its cards", "Tiere.cards", zipBytes({{"METADATA", "card_set_name:Tiere\n"}}),
         "Diese Datei ist als Mnemosyne-Kartensatz nicht lesbar !|Sie ist beschädigt oder keine Datei dieser "
         "Art."},
        {"a card set without facts", "Leer.cards", cardSet("<openSM2sync number_of_entries=\"0\"></openSM2sync>"),
         "Diese Datei (Mnemosyne-Kartensatz) enthält keinen Eintrag mit zwei Feldern !"},
        {"an Anki package without a collection", "Deck.apkg", zipBytes({{"media", "{}"}}),
         "Diese Datei ist als Anki-Paket nicht lesbar !|Sie ist beschädigt oder keine Datei dieser Art."},
        {"an Anki package naming a parent folder", "Deck.apkg",
         zipBytes({{"collection.anki21", collection}, {"../../evil.sh", "x"}}),
         "Diese Datei (Anki-Paket) wird nicht gelesen:|Sie nennt Dateien außerhalb ihres eigenen Ordners."},
        // Read as a comma table it gave garbage records.
        {"XML of no kind the program reads", "Adressen.csv",
         "<?xml version=\"1.0\"?>\n<adressen>\n<a>Rom, Italien</a>\n<a>Paris, Frankreich</a>\n</adressen>\n",
         "Diese XML-Datei kann Lernquirl nicht lesen !|Gelesen werden KDE-Vokabeldateien, Pauker-Lektionen und "
         "Mnemosyne-Kartensätze."},
    };
}

}  // namespace

TEST(WordListJourney, LadenTakesTheRecordsAndSavingProposesALearningFile)
{
    for (const Format& row : formats()) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::string path = dir.write(row.file, row.bytes);
        TestApp t;
        // Starts with other records and definitions, so the checks below show that they were
        // replaced and not added to.
        fillStore(t.app.store, "Deutsch", "Englisch", kOld);
        t.services.answerFileSelector(path);
        loadLearnFile(t.app);
        t.app.store.rebuildIndex();

        EXPECT_EQ(t.services.fileSelectorCalls().at(0), "*.LQ*|");
        EXPECT_EQ(alertTexts(t.services), noticesOf(row.notice));
        EXPECT_EQ(storeRecords(t.app.store), row.records);
        EXPECT_EQ(t.app.store.definition1, row.definition1);
        EXPECT_EQ(t.app.store.definition2, row.definition2);
        EXPECT_EQ(t.app.store.currentFileName, row.file);
        EXPECT_FALSE(recordsUnsaved(t.app.file, t.app.store)) << "nothing of them is the user's work yet";

        // Saving, as the editor does after "Laden": a learning file is
        // proposed, and the word list itself is written over only when the
        // user says so.
        t.app.file.saveDialogPath = t.app.file.recordsFilePath;
        // The script picks the word list itself as the target and then declines to overwrite it.
        // The save must end as cancelled, and the file must still hold its original bytes.
        t.services.answerFileSelector(path);
        t.services.answerAlerts({2});  // "Nein"
        EXPECT_EQ(saveAllRecords(t.app), SaveResult::Cancelled);
        // The proposal lies in the folder of the word list and replaces its whole ending: both
        // "Tiere.pau" and "Tiere.pau.gz" lead to "Tiere.LQO".
        EXPECT_EQ(t.services.fileSelectorCalls().back(), dir.path(row.learnFile) + "|");
        EXPECT_EQ(alertTexts(t.services).back(),
                  std::string("Die Datei ") + row.file + " gibt es schon.|Soll sie überschrieben werden?");
        EXPECT_EQ(dir.read(row.file), row.bytes);

        // Set again so that the second save starts from the same path as the first.
        t.app.file.saveDialogPath = t.app.file.recordsFilePath;
        t.services.answerFileSelector(dir.path(row.learnFile));
        // Must stop here on failure, since the rest reads the file that was just saved.
        ASSERT_EQ(saveAllRecords(t.app), SaveResult::Saved);
        // A fresh program, so the records compared can only come from the disk and not from the
        // store that saved them.
        TestApp again;
        ASSERT_TRUE(loadLearnFileFrom(again.app, dir.path(row.learnFile)));
        EXPECT_EQ(storeRecords(again.app.store), row.records);
        EXPECT_EQ(again.app.store.definition1, row.definition1);
    }
}

TEST(WordListJourney, TheSecondFileOfAMergeMayBeAWordList)
{
    for (const Format& row : formats()) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        TestApp t;
        fillStore(t.app.store, "Deutsch", "Englisch", kOld);
        t.services.answerFileSelector(dir.write(row.file, row.bytes));
        // The second file goes into the views of the store, next to the records in hand; its
        // records are therefore read from view1 and view2 below.
        EXPECT_EQ(loadSecondFile(t.app), SecondFileResult::Read);
        EXPECT_EQ(alertTexts(t.services), noticesOf(row.notice));
        // Stops on a wrong count, because the loop uses it to index the expected records.
        ASSERT_EQ(t.app.file.secondFileCount, static_cast<int>(row.records.size()));
        for (int n = 1; n <= t.app.file.secondFileCount; ++n) {
            // The views count from 1 and the vector from 0, so view entry 1 belongs to expected
            // record 0.
            EXPECT_EQ(t.app.store.view1[n].text, row.records[static_cast<std::size_t>(n - 1)].first);
            EXPECT_EQ(t.app.store.view2[n].text, row.records[static_cast<std::size_t>(n - 1)].second);
        }
        EXPECT_EQ(t.app.store.definition1, "Deutsch") << "the file in hand keeps its definitions";
    }
}

TEST(WordListJourney, AWordListNamedAtStartOpensInTheLearnMode)
{
    const CurrentFolderGuard guard;
    for (const Format& row : formats()) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        ScriptedServices services;
        App app(services);
        app.startFile = dir.write(row.file, row.bytes);
        // The whole script has to be in place before runProgram. A row with a notice needs two
        // answers, first for the notice and then for the quit question; the other rows need only
        // the second.
        services.closeRequest();
        if (!row.notice.empty()) services.answerAlerts({1});
        services.answerAlerts({1});  // "Ja" to quit
        EXPECT_EQ(runProgram(app), 0);
        // The quit question guarantees at least one alert; the assertion protects the index that
        // follows.
        ASSERT_FALSE(services.alerts().empty());
        if (!row.notice.empty()) {
            EXPECT_EQ(services.alerts()[0].message, row.notice);
        }
        EXPECT_EQ(storeRecords(app.store), row.records);
        EXPECT_EQ(app.store.definition1, row.definition1);
        EXPECT_EQ(app.store.currentFileName, row.file);
        // Learning stands at the first record, as after a load through the file selector.
        EXPECT_EQ(app.learnPos, 1);
    }
}

TEST(WordListJourney, TheConversionWritesTheRecordsAndSaysWhatWasLeftOut)
{
    for (const Format& row : formats()) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        // No services are passed in: what the other ways show as an alert comes back here in the
        // result.
        const ConversionResult result =
            convertFile(dir.write(row.file, row.bytes), dir.path("Liste.tsv"), CountMasks{1, 2, 3});
        EXPECT_TRUE(result.ok);
        const std::size_t count = row.records.size();
        // For the KDE row this gives "Umgewandelt: 2 Datensätze nach Liste.tsv geschrieben, 1
        // Eintrag weggelassen." The media line brings its own leading space, so an empty one adds
        // nothing.
        EXPECT_EQ(result.message, "Umgewandelt: " + std::to_string(count) +
                                      " Datensätze nach Liste.tsv geschrieben, " + row.leftOut + " weggelassen." +
                                      row.mediaLine);
        // Reads the written table back through the normal load, which shows that records and both
        // definitions survive the round trip.
        TestApp again;
        ASSERT_TRUE(loadLearnFileFrom(again.app, dir.path("Liste.tsv")));
        EXPECT_EQ(storeRecords(again.app.store), row.records);
        EXPECT_EQ(again.app.store.definition1, row.definition1);
        EXPECT_EQ(again.app.store.definition2, row.definition2);
    }
}

TEST(WordListJourney, ABrokenWordListIsRefusedEverywhereAndNeverReadAsATable)
{
    const CurrentFolderGuard guard;
    // Each way of opening gets its own services and store, so no queued answer or leftover record
    // of one can hide a failure in the next.
    for (const Refused& row : refusedFiles()) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::string path = dir.write(row.file, row.bytes);

        TestApp load;
        // The name is set along with the records, to show that a refused load changes neither the
        // content nor the file it belongs to.
        fillStore(load.app.store, "Deutsch", "Englisch", kOld);
        load.app.store.currentFileName = "alt.LQO";
        load.services.answerFileSelector(path);
        loadLearnFile(load.app);
        load.app.store.rebuildIndex();
        // Exactly one alert: the refusal must not be followed by a second attempt that reads the
        // bytes as a table and reports again.
        EXPECT_EQ(alertTexts(load.services), std::vector<std::string>{row.message});
        EXPECT_EQ(storeRecords(load.app.store), kOld);
        EXPECT_EQ(load.app.store.currentFileName, "alt.LQO");

        TestApp merge;
        fillStore(merge.app.store, "Deutsch", "Englisch", kOld);
        merge.services.answerFileSelector(path);
        // The refusal is a result of its own, and the count of 0 shows that no part of the file
        // was taken.
        EXPECT_EQ(loadSecondFile(merge.app), SecondFileResult::Rejected);
        EXPECT_EQ(alertTexts(merge.services), std::vector<std::string>{row.message});
        EXPECT_EQ(merge.app.file.secondFileCount, 0);

        ScriptedServices services;
        App app(services);
        app.startFile = path;
        services.closeRequest();
        // Both answers are needed: a broken start file does not end the program, which goes on
        // with an empty store until it is closed.
        services.answerAlerts({1, 1});  // the message, then "Ja" to quit
        EXPECT_EQ(runProgram(app), 0);
        ASSERT_FALSE(services.alerts().empty());
        EXPECT_EQ(services.alerts()[0].message, row.message);
        EXPECT_EQ(app.store.recordCount, 0);

        const ConversionResult result = convertFile(path, dir.path("Liste.LQO"), CountMasks{});
        EXPECT_FALSE(result.ok);
        // For the empty card set: "Leer.cards: Diese Datei (Mnemosyne-Kartensatz) enthält keinen
        // Eintrag mit zwei Feldern !"
        EXPECT_EQ(result.message, std::string(row.file) + ": " + oneLine(row.message));
        // A refused conversion must not leave an empty or half-written target behind.
        EXPECT_FALSE(std::filesystem::exists(dir.path("Liste.LQO")));
    }
}

TEST(WordListJourney, APackageLargerThanAnyLearningFileStillOpens)
{
    // Anki packages carry their sounds and pictures, so they are often far
    // larger than a learning file may be. The package gets a hole of unused
    // bytes before its directory, as a sparse file that costs no disk.
    std::string package =
        ankiPackageBytes(basicAnkiCollection({{"Haus", "house"}, {"Baum", "tree"}}), AnkiPackageForm::Current);
    // The record that ends a ZIP archive is 22 bytes long when it has no comment. The signature
    // check below confirms the position before anything is patched.
    const std::size_t endRecord = package.size() - 22;  // no comment follows it
    ASSERT_EQ(package.compare(endRecord, 4, "PK\x05\x06"), 0);
    // The offset of the directory is stored at byte 16 of that record, lowest byte first, so it is
    // put together from the highest byte down. For the bytes 34 12 00 00 the rounds give 0, 0,
    // 0x12 and finally 0x1234.
    std::uint32_t directory = 0;
    for (int i = 3; i >= 0; --i)
        directory = (directory << 8) | static_cast<unsigned char>(package[endRecord + 16 + std::size_t(i)]);
    // The directory moves by exactly the size limit, so the file is over it however small the
    // package is.
    const std::uint32_t moved = directory + static_cast<std::uint32_t>(kMaxFileBytes);
    // Writes the new offset back in the same byte order; without it a reader would look for the
    // directory in the hole.
    for (int i = 0; i < 4; ++i)
        package[endRecord + 16 + std::size_t(i)] = static_cast<char>((moved >> (8 * i)) & 0xFF);
    TempDir dir;
    const std::string path = dir.path("Gross.apkg");
    {
        // Binary mode, because a translated newline would shift every offset behind it. The inner
        // block closes the stream, so the whole file is written before its size is asked for.
        std::ofstream out(path, std::ios::binary);
        // The packed entries stay at their old places, which keeps the offsets that the directory
        // holds for them valid.
        out.write(package.data(), directory);
        // Seeking past the end and writing there leaves the gap, which reads as zeros.
        out.seekp(static_cast<std::streamoff>(moved));
        out.write(package.data() + directory, static_cast<std::streamsize>(package.size() - directory));
    }
    ASSERT_GT(std::filesystem::file_size(path), kMaxFileBytes);

    TestApp t;
    // The load must succeed with no alert, and the conversion below must accept the same file,
    // since both apply a size limit of their own for packages.
    EXPECT_TRUE(loadLearnFileFrom(t.app, path));
    EXPECT_TRUE(t.services.alerts().empty());
    EXPECT_EQ(storeRecords(t.app.store), (Records{{"Haus", "house"}, {"Baum", "tree"}}));
    const ConversionResult result = convertFile(path, dir.path("Gross.LQO"), CountMasks{});
    EXPECT_EQ(result.message, "Umgewandelt: 2 Datensätze nach Gross.LQO geschrieben, 0 Einträge weggelassen.");
}

TEST(WordListJourney, APackageThatUnpacksBeyondTheLimitIsRefused)
{
    // Unpacking it to the limit is the longest a hostile file keeps the
    // program busy, so this one goes only the way of "Laden".
    TempDir dir;
    // One byte over the limit is enough. A run of zeros packs to a tiny file, so the size on disk
    // gives no warning and only the count while unpacking can refuse it.
    const std::string path = dir.write(
        "Bombe.apkg", zipBytes({{"collection.anki21b", zstdBytes(std::string(kMaxUnpackedBytes + 1, '\0'))}}));
    TestApp t;
    fillStore(t.app.store, "Deutsch", "Englisch", kOld);
    t.services.answerFileSelector(path);
    loadLearnFile(t.app);
    EXPECT_EQ(alertTexts(t.services),
              std::vector<std::string>{
                  "Diese Datei (Anki-Paket) wird nicht gelesen:|Entpackt wäre sie größer als 64 MB."});
    // The refusal comes before anything reaches the store, so the records in hand are unchanged.
    EXPECT_EQ(storeRecords(t.app.store), kOld);
}
