// Tables through the interactive load and save operations and through the
// conversion of the command line.

#include "core/FileReports.h"
#include "core/LearnFile.h"

#include "TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// The leading :: names the helper at global scope, which the function of the same name here hides
// from ordinary lookup. Both field names have defaults, so most callers pass only the records.
void fillStore(App& app, const Records& records, const std::string& definition1 = "Deutsch",
               const std::string& definition2 = "Englisch")
{
    ::fillStore(app.store, definition1, definition2, records);
}

// Records are numbered from 1 to recordCount, both ends included. The copy keeps their order, so
// one comparison covers count, texts and sequence.
Records storeRecords(const RecordStore& store)
{
    Records records;
    for (int n = 1; n <= store.recordCount; ++n)
        records.emplace_back(store.record(n).text1, store.record(n).text2);
    return records;
}

std::string tableFixture(const std::string& name)
{
    return testDataPath("tables/" + name);
}

// Comparing the whole list fixes the number and order of the alerts along with their wording, so
// an extra alert fails a test as well.
std::vector<std::string> alertTexts(const ScriptedServices& services)
{
    std::vector<std::string> texts;
    for (const RecordedAlert& alert : services.alerts()) texts.push_back(alert.message);
    return texts;
}

// A learning file from its reserved lines on, past the numbers that differ between saves.
std::string afterNumberLines(const std::string& bytes)
{
    std::size_t pos = 0;
    // Each round moves pos just past one CRLF. In a file with at least eleven such line ends it
    // stops at the start of the twelfth line.
    for (int line = 0; line < 11 && pos != std::string::npos; ++line) pos = bytes.find("\r\n", pos) + 2;
    return bytes.substr(std::min(pos, bytes.size()));
}

// Two records put in the store before a load: a refused table must leave them there, an accepted
// one must replace them.
const Records kOld = {{"alt", "old"}, {"Baum", "tree"}};

}  // namespace

// Loads each fixture over the old records through the file selector. No alert may appear, and the
// two definitions must be those expected for the file, which for the export are the general names
// Feld 1 and Feld 2.
TEST(LoadTable, SpreadsheetCsvAndFlashCardExportLoadAsLearningFiles)
{
    struct Row {
        const char* name;
        const char* file;
        Records records;
        const char* definition1;
        const char* definition2;
        // The text expected at position 1 of view1. In the spreadsheet case it is the fourth
        // record, "Brot; frisch", which must come ahead of "Haus" and also of "Äpfel", so the
        // order does not file Ä under A.
        const char* firstSorted;
    };
    const Row rows[] = {
        {"spreadsheet CSV",
         "Tabellenkalkulation.csv",
         {{"Haus", "house"}, {"Äpfel", "apples"}, {"Straße", "street"}, {"Brot; frisch", "bread, fresh"}},
         "Deutsch",
         "Englisch",
         "Brot; frisch"},
        {"flash-card export",
         "Export.txt",
         {{"Hund", "dog"}, {"Katze", "cat"}, {"Maus \"Mickey\"", "mouse"}},
         "Feld 1",
         "Feld 2",
         "Hund"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        fillStore(t.app, kOld);
        t.services.answerFileSelector(tableFixture(row.file));
        loadLearnFile(t.app);
        // Does the part of the caller, which rebuilds the views after a load; the checks on view1
        // and view2 below depend on it.
        t.app.store.rebuildIndex();

        EXPECT_TRUE(t.services.alerts().empty());
        const RecordStore& store = t.app.store;
        EXPECT_EQ(store.currentFileName, row.file);
        EXPECT_EQ(storeRecords(store), row.records);
        EXPECT_EQ(store.definition1, row.definition1);
        EXPECT_EQ(store.definition2, row.definition2);
        // Sorted and linked, ready to practise.
        EXPECT_EQ(store.view1[1].text, row.firstSorted);
        // otherPos leads from an entry of one view to its partner in the other. Following it from
        // each sorted position has to arrive at the same record number, or a word would be paired
        // with a wrong translation.
        for (int p = 1; p <= store.recordCount; ++p)
            EXPECT_EQ(store.view2[store.view1[p].otherPos].record, store.view1[p].record);
    }
}

// Each refusal must give its reason as the only alert and leave records, definition and file name
// as they were. rebuildIndex runs after the refusal too and must not disturb the kept records.
TEST(LoadTable, BadTablesSayWhyAndChangeNothing)
{
    struct Row {
        const char* name;
        std::string path;
        const char* message;
    };
    const Row rows[] = {
        {"one column", tableFixture("EineSpalte.txt"), "Diese Tabelle enthält keine Zeile mit zwei Feldern !"},
        {"empty", tableFixture("Leer.csv"), "Diese Tabelle enthält keine Zeile mit zwei Feldern !"},
        {"binary junk", tableFixture("Bild.csv"), "Diese Datei ist keine lesbare Tabelle !"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        fillStore(t.app, kOld);
        t.app.store.currentFileName = "alt.LQO";
        t.services.answerFileSelector(row.path);
        loadLearnFile(t.app);
        t.app.store.rebuildIndex();

        EXPECT_EQ(alertTexts(t.services), std::vector<std::string>{row.message});
        EXPECT_EQ(storeRecords(t.app.store), kOld);
        EXPECT_EQ(t.app.store.definition1, "Deutsch");
        EXPECT_EQ(t.app.store.currentFileName, "alt.LQO");
        EXPECT_FALSE(t.app.store.chosenPath.empty()) << "not a cancel: the caller rebuilds as after any load";
    }
}

// Both names end in .LQO, so only the content can tell them apart: each line of the first has two
// fields split by a semicolon, while the letter has no separator at all.
TEST(LoadTable, ContentDecidesForANameThatIsNoTable)
{
    TempDir dir;
    // A table saved under a learning file's name, and a text that is no table.
    const std::string table = dir.write("Liste.LQO", "rot;red\ngr\xC3\xBCn;green\n");
    const std::string prose = dir.write("Brief.LQO", "Liebe Anna\nwie geht es dir\n");

    TestApp t;
    fillStore(t.app, kOld);
    EXPECT_TRUE(loadLearnFileFrom(t.app, table));
    EXPECT_EQ(storeRecords(t.app.store), (Records{{"rot", "red"}, {"grün", "green"}}));

    // Goes on in the same app, so the records of the accepted table are the ones that must survive
    // the refusal.
    t.services.answerFileSelector(prose);
    loadLearnFile(t.app);
    EXPECT_EQ(alertTexts(t.services), std::vector<std::string>{t.app.message(61)});
    EXPECT_EQ(storeRecords(t.app.store), (Records{{"rot", "red"}, {"grün", "green"}}));
}

// The file holds a heading, 600 pairs and one line with a single field. 500 pairs become records,
// which leaves 600 - 500 = 100 for the first count of the alert, and the short line is counted
// apart from them. Record 500 being w500 shows that the heading took no place among the records.
TEST(LoadTable, RowsLeftOutAreNamedAfterTheRecordsAreTaken)
{
    TempDir dir;
    std::string bytes = "Wort;Bedeutung\n";
    for (int i = 1; i <= 600; ++i)
        bytes.append("w").append(std::to_string(i)).append(";b").append(std::to_string(i)).append("\n");
    bytes += "allein\n";
    const std::string path = dir.write("Lang.csv", bytes);

    TestApp t;
    // Rows left out do not make the load fail: the result is true and the alert only reports what
    // is missing.
    EXPECT_TRUE(loadLearnFileFrom(t.app, path));
    EXPECT_EQ(t.app.store.recordCount, 500);
    EXPECT_EQ(t.app.store.record(500).text1, "w500");
    EXPECT_EQ(alertTexts(t.services),
              std::vector<std::string>{std::string("Nur die ersten 500 Zeilen wurden übernommen:|100 weitere "
                                                   "Zeilen wurden weggelassen.|1 Zeile mit nur einem Feld "
                                                   "wurde weggelassen.")});
}

// The second file goes into view1 and view2, not into the records: its pair grün and green stands
// at index 2 of both views, while recordCount and the definitions still belong to the first file.
// The views must therefore be rebuilt before they can serve the store's own records again.
TEST(LoadTable, TheSecondFileOfAMergeMayBeATable)
{
    TestApp t;
    fillStore(t.app, kOld);
    t.services.answerFileSelector(tableFixture("Vokabeln.tsv"));
    EXPECT_EQ(loadSecondFile(t.app), SecondFileResult::Read);
    EXPECT_EQ(t.app.file.secondFileCount, 2);
    EXPECT_EQ(t.app.store.view1[2].text, "grün");
    EXPECT_EQ(t.app.store.view2[2].text, "green");
    EXPECT_EQ(t.app.store.recordCount, 2);
    EXPECT_EQ(t.app.store.definition1, "Deutsch");

    t.services.answerFileSelector(tableFixture("EineSpalte.txt"));
    // A refused table leaves the count of the earlier read standing, so only the result tells
    // whether this read succeeded.
    EXPECT_EQ(loadSecondFile(t.app), SecondFileResult::Rejected);
    EXPECT_EQ(t.app.file.secondFileCount, 2);
}

// Saves the same records under three names and loads each file into a second app. The records hold
// what a table format has to protect: a comma, quotation marks, and a leading #, the character
// that also opens the directive lines of the tab table. The capitals in Liste.CSV show that the
// case of the extension does not matter.
TEST(SaveTable, TheChosenNameDecidesTheFormatAndTheTableReadsBack)
{
    const Records records = {{"Haus", "house"}, {"Äpfel, rot", "red \"apples\""}, {"Straße", "#street"}};
    struct Row {
        const char* name;
        const char* file;
        // What the written file must begin with: directive lines ended by LF for the tab table, a
        // UTF-8 byte order mark and CRLF for the CSV, and the padded first line followed by the
        // record count 3 for the learning file.
        const char* start;
    };
    const Row rows[] = {
        {"tab table", "Liste.tsv", "#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\nHaus\thouse\n"},
        {"CSV table", "Liste.CSV",
         "\xEF\xBB\xBF"
         "Deutsch,Englisch\r\nHaus,house\r\n"},
        {"learning file", "Liste.LQO", "Lernquirl       \r\n3\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        TestApp t;
        fillStore(t.app, records);
        // The range to write, both ends included: 1 to 3 covers all three records, and the
        // learning file then states 3 on its second line.
        t.app.file.saveFirst = 1;
        t.app.file.saveLast = 3;
        // The proposal is a learning file in all three cases, so the format can only come from the
        // name chosen in the selector.
        t.app.file.saveDialogPath = "*.LQO";
        t.services.answerFileSelector(dir.path(row.file));
        EXPECT_EQ(saveLearnFile(t.app), SaveResult::Saved);
        EXPECT_EQ(t.services.journal().back(), "save-selector:*.LQO");
        EXPECT_EQ(dir.read(row.file).rfind(row.start, 0), 0u) << dir.read(row.file);

        // A separate app starts without the saved records, so what it holds afterwards was read
        // from the file.
        TestApp again;
        EXPECT_TRUE(loadLearnFileFrom(again.app, dir.path(row.file)));
        EXPECT_EQ(storeRecords(again.app.store), records);
        EXPECT_EQ(again.app.store.definition1, "Deutsch");
        EXPECT_EQ(again.app.store.definition2, "Englisch");
    }
}

// The proposal swaps a table's extension for .LQO, whatever its case, and leaves the path of a
// learning file alone, .LQM included. Saving without changing the name therefore does not write
// over the table. The empty selector answer cancels the save, so these paths need not exist.
TEST(SaveTable, ALoadedTableIsOfferedAsALearningFile)
{
    struct Row {
        const char* name;
        std::string dialogPath;
        std::string proposal;
    };
    const Row rows[] = {
        {"table path from the editor", "/home/a/Liste.csv", "/home/a/Liste.LQO"},
        {"table in capitals", "EXPORT.TXT", "EXPORT.LQO"},
        {"learning file stays", "/home/a/Basis.LQM", "/home/a/Basis.LQM"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        fillStore(t.app, kOld);
        t.app.file.saveFirst = 1;
        t.app.file.saveLast = 2;
        t.app.file.saveDialogPath = row.dialogPath;
        t.services.answerFileSelector("");
        EXPECT_EQ(saveLearnFile(t.app), SaveResult::Cancelled);
        // A recorded call is the proposed path with a "|" after it, so the first row expects
        // "/home/a/Liste.LQO|".
        EXPECT_EQ(t.services.fileSelectorCalls(), std::vector<std::string>{row.proposal + "|"});
    }
}

// Runs a chain from CSV to learning file, tab table, CSV and back to a learning file, each step
// reading what the one before wrote. Comparing the two learning files shows whether a text was
// lost or altered on the way, and the tab table in the middle is compared byte for byte.
TEST(ConvertFile, ConvertsBetweenLearningFilesAndTablesByTheirExtensions)
{
    TempDir dir;
    const CountMasks masks{7, 8, 9};
    const ConversionResult toLearnFile =
        convertFile(tableFixture("Tabellenkalkulation.csv"), dir.path("Vokabeln.LQO"), masks);
    EXPECT_TRUE(toLearnFile.ok);
    EXPECT_EQ(toLearnFile.message,
              "Umgewandelt: 4 Datensätze nach Vokabeln.LQO geschrieben, 0 Zeilen weggelassen.");

    const ConversionResult toTsv = convertFile(dir.path("Vokabeln.LQO"), dir.path("Vokabeln.tsv"), masks);
    EXPECT_TRUE(toTsv.ok);
    const ConversionResult toCsv = convertFile(dir.path("Vokabeln.tsv"), dir.path("Vokabeln.csv"), masks);
    EXPECT_TRUE(toCsv.ok);
    const ConversionResult back = convertFile(dir.path("Vokabeln.csv"), dir.path("Zurueck.LQO"), masks);
    EXPECT_TRUE(back.ok);
    EXPECT_EQ(afterNumberLines(dir.read("Zurueck.LQO")), afterNumberLines(dir.read("Vokabeln.LQO")))
        << "the same records and definitions";
    EXPECT_EQ(dir.read("Vokabeln.tsv"),
              "#separator:tab\n#html:false\n#columns:Deutsch\tEnglisch\nHaus\thouse\n\xC3\x84pfel\tapples\n"
              "Stra\xC3\x9F"
              "e\tstreet\nBrot; frisch\tbread, fresh\n");

    std::string bytes;
    // 503 pairs and one line with a single field: 500 are written, so 3 surplus pairs and 1 short
    // line make the 4 left out. Here both kinds are added up, while the alert of the interactive
    // load lists them apart.
    for (int i = 1; i <= 503; ++i) bytes.append("w").append(std::to_string(i)).append("\tb\n");
    dir.write("Lang.txt", bytes + "x\n");
    EXPECT_EQ(convertFile(dir.path("Lang.txt"), dir.path("Lang.csv"), masks).message,
              "Umgewandelt: 500 Datensätze nach Lang.csv geschrieben, 4 Zeilen weggelassen.");
}

// Each failure must return ok as false, open its message with a file name without its folder, and
// leave no output file. The name is that of the input, except where the output cannot be created:
// there it is a.LQO.
TEST(ConvertFile, FailuresAreSaidInGermanAndWriteNothing)
{
    TempDir dir;
    dir.write("Brief.LQO", "Liebe Anna\n");
    // Begins like a learning file and announces 3 records but ends right there, so it is
    // recognised as one and then fails while being read.
    dir.write("Kaputt.LQO", "Lernquirl       \r\n3\r\n");
    // One byte over the limit is the smallest size that has to be refused.
    std::filesystem::resize_file(dir.write("Riesig.csv", "a;b\n"), kMaxFileBytes + 1);  // sparse, costs no disk
    struct Row {
        const char* name;
        std::string in;
        std::string out;
        const char* message;
    };
    const Row rows[] = {
        {"missing input", dir.path("fehlt.csv"), dir.path("a.LQO"),
         "fehlt.csv: Die Datei kann nicht gelesen werden."},
        {"one column", tableFixture("EineSpalte.txt"), dir.path("a.LQO"),
         "EineSpalte.txt: Diese Tabelle enthält keine Zeile mit zwei Feldern !"},
        {"binary junk", tableFixture("Bild.csv"), dir.path("a.LQO"),
         "Bild.csv: Diese Datei ist keine lesbare Tabelle !"},
        {"neither learning file nor table", dir.path("Brief.LQO"), dir.path("a.tsv"),
         "Brief.LQO: Diese Datei ist weder eine Lernquirl-Datei noch eine Tabelle."},
        {"broken learning file", dir.path("Kaputt.LQO"), dir.path("a.tsv"),
         "Kaputt.LQO: Falsche Datei oder Lesefehler."},
        {"folder that does not exist", tableFixture("Vokabeln.tsv"), dir.path("fehlt/a.LQO"),
         "a.LQO: Die Datei konnte nicht angelegt werden."},
        {"a table too large for any file", dir.path("Riesig.csv"), dir.path("a.LQO"),
         "Riesig.csv: Diese Datei ist zu groß ! Eine Lerndatei oder Tabelle darf höchstens 66,7 MB groß sein."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ConversionResult result = convertFile(row.in, row.out, CountMasks{});
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, row.message);
        // Several rows share an output name, so a file left behind by one would make later rows
        // fail as well.
        EXPECT_FALSE(std::filesystem::exists(row.out));
    }
}
