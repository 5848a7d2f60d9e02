#include "TestApp.h"
#include "editor/EditScreen.h"
#include "editor/FileOperations.h"
#include "editor/RecordEditor.h"
#include "editor/SplitDialog.h"
#include "ui/Palette.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

constexpr int kYesX = 75;
constexpr int kLoadRowY = 71;
constexpr int kMergeRowY = 135;
constexpr int kSplitRowY = 167;
constexpr int kSwapRowY = 199;

const std::string kMergeNotice = std::string(
    "Jetzt bitte die zweite Datei laden !|Achtung: In der neuen Datei werden maximal 500|"
    "Datensätze gespeichert. Rest wird abgeschnitten.");
const std::string kSaveMerged = "Jetzt die neue Datei unter|einem neuen Namen speichern.";
const std::string kMismatch = "Die Dateien passen offenbar nicht zusammen:|Einmal Zahlen, einmal Buchstaben !";

Records wordRecords(const std::string& word1, const std::string& word2, int n)
{
    Records records;
    for (int i = 1; i <= n; ++i) {
        const std::string number = (i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i);
        records.emplace_back(word1 + number, word2 + number);
    }
    return records;
}

// A learning file as read back from its bytes, with its format checked.
struct WrittenFile {
    int count = -1;
    std::string definition1;
    std::string definition2;
    Records records;
};

WrittenFile readBack(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF at the end";
            return {};
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    if (lines.size() < 18) {
        ADD_FAILURE() << "only " << lines.size() << " lines";
        return {};
    }
    WrittenFile file;
    EXPECT_EQ(lines[0], "Lernquirl       ");
    file.count = std::stoi(lines[1]);
    EXPECT_EQ(std::stoi(lines[2]), file.count + 17 * std::stoi(lines[3]) - 11 * std::stoi(lines[5]));
    EXPECT_EQ(lines.size(), 18u + 2u * static_cast<std::size_t>(file.count));
    file.definition1 = lines[16];
    file.definition2 = lines[17];
    for (std::size_t i = 18; i + 1 < lines.size(); i += 2) file.records.emplace_back(lines[i], lines[i + 1]);
    return file;
}

Records storeRecords(const RecordStore& store)
{
    Records records;
    for (int i = 1; i <= store.recordCount; ++i)
        records.emplace_back(store.record(i).text1, store.record(i).text2);
    return records;
}

// Every view entry names the record whose text it holds, and nothing stands
// above the count: the views were rebuilt after the merge buffer was used.
void expectViewsRebuilt(const RecordStore& store)
{
    for (int p = 1; p <= store.recordCount; ++p) {
        EXPECT_EQ(store.view1[p].text, store.record(store.view1[p].record).text1) << p;
        EXPECT_EQ(store.view2[p].text, store.record(store.view2[p].record).text2) << p;
    }
    if (store.recordCount == kMaxRecords) return;
    EXPECT_EQ(store.view1[store.recordCount + 1].text, "");
    EXPECT_EQ(store.view2[store.recordCount + 1].text, "");
}

class FileOperationsJourney : public ::testing::Test {
protected:
    TestApp t;
    ScriptedServices& s = t.services;
    App& app = t.app;
    RecordStore& store = app.store;
    TempDir dir;

    // The loaded file, through row 2 of the edit screen.
    void loadFirst(const std::string& name, const std::string& definition1, const std::string& definition2,
                   const Records& records)
    {
        s.answerFileSelector(dir.write(name, learnFileBytes(definition1, definition2, records)));
        s.click(kYesX, kLoadRowY);
    }
    WrittenFile written(const std::string& name) const { return readBack(dir.read(name)); }
    std::vector<std::string> alertMessages() const
    {
        std::vector<std::string> messages;
        for (const RecordedAlert& alert : s.alerts()) messages.push_back(alert.message);
        return messages;
    }
};

TEST_F(FileOperationsJourney, MergingThreeHundredIntoFourHundredKeepsTheFirstHundredOfTheSecond)
{
    const Records first = wordRecords("Wort", "word", 400);
    const Records second = wordRecords("Haus", "house", 300);
    loadFirst("erste.LQO", "Deutsch", "Englisch", first);
    s.answerFileSelector(dir.write("zweite.LQO", learnFileBytes("Andere", "Kopfzeilen", second)));
    s.answerFileSelector(dir.path("beide.LQM"));
    s.click(kYesX, kMergeRowY);
    t.runUntilScriptEnds(runEditMode);

    ASSERT_EQ(s.alerts().size(), 2u);  // no warning: both files begin with words
    EXPECT_EQ(s.alerts()[0].icon, 2);
    EXPECT_EQ(s.alerts()[0].message, kMergeNotice);
    EXPECT_EQ(s.alerts()[0].buttons, "  Weiter  |  Abbruch  ");
    EXPECT_EQ(s.alerts()[1].icon, 2);
    EXPECT_EQ(s.alerts()[1].message, kSaveMerged);
    EXPECT_EQ(s.alerts()[1].buttons, "    OK    ");
    ASSERT_EQ(s.fileSelectorCalls().size(), 3u);
    EXPECT_EQ(s.fileSelectorCalls()[2], "*.LQM|");

    Records expected = first;
    expected.insert(expected.end(), second.begin(), second.begin() + 100);
    EXPECT_EQ(store.recordCount, 500);
    EXPECT_EQ(storeRecords(store), expected);
    EXPECT_EQ(store.definition1, "Deutsch");
    expectViewsRebuilt(store);
    const WrittenFile file = written("beide.LQM");
    EXPECT_EQ(file.count, 500);
    EXPECT_EQ(file.definition1, "Deutsch");
    EXPECT_EQ(file.definition2, "Englisch");
    EXPECT_EQ(file.records, expected);
}

TEST_F(FileOperationsJourney, NumbersAgainstLettersAreWarnedAbout)
{
    struct Row {
        const char* name;
        int answer;
        Records expected;
    };
    const Row rows[] = {
        // Merged texts are normalised by the kinds of record 1: in a field of
        // numbers a word gets the zeros of the longest number.
        {"Weiter merges anyway", 1, {{"1492", "Kolumbus"}, {"0000Paris", "Frankreich"}}},
        {"Abbruch keeps the loaded file", 2, {{"1492", "Kolumbus"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp run;
        TempDir folder;
        run.services.answerFileSelector(
            folder.write("jahre.LQO", learnFileBytes("Jahr", "Entdecker", {{"1492", "Kolumbus"}})));
        run.services.click(kYesX, kLoadRowY);
        run.services.answerFileSelector(
            folder.write("orte.LQO", learnFileBytes("Stadt", "Land", {{"Paris", "Frankreich"}})));
        run.services.answerAlerts({1, row.answer});
        if (row.answer == 1) run.services.answerFileSelector(folder.path("neu.LQM"));
        run.services.click(kYesX, kMergeRowY);
        run.runUntilScriptEnds(runEditMode);

        ASSERT_GE(run.services.alerts().size(), 2u);
        const RecordedAlert& warning = run.services.alerts()[1];
        EXPECT_EQ(warning.icon, 2);
        EXPECT_EQ(warning.message, kMismatch);
        EXPECT_EQ(warning.defaultButton, 1);
        EXPECT_EQ(warning.buttons, "  Weiter  |  Abbruch  ");
        EXPECT_EQ(storeRecords(run.app.store), row.expected);
        expectViewsRebuilt(run.app.store);
        if (row.answer == 1) {
            EXPECT_EQ(readBack(folder.read("neu.LQM")).records, row.expected);
        } else {
            EXPECT_EQ(run.services.alerts().size(), 2u);
            EXPECT_EQ(run.services.fileSelectorCalls().size(), 2u);
        }
    }
}

TEST_F(FileOperationsJourney, AMergeThatEndsEarlyAppendsNothing)
{
    const std::string second = learnFileBytes("Stadt", "Land", wordRecords("Haus", "house", 5));
    const std::string cutAfterTwoRecords = second.substr(0, second.find("Haus003"));
    std::string wrongHeader = second;
    wrongHeader.replace(0, 16, "Lernquirl");
    struct Row {
        const char* name;
        int noticeAnswer;
        std::optional<std::string> secondFile;  // none: the selection is cancelled
        std::vector<std::string> alerts;
    };
    const Row rows[] = {
        {"Abbruch at the notice", 2, std::nullopt, {kMergeNotice}},
        {"cancelled selection", 1, std::nullopt, {kMergeNotice}},
        {"broken second file", 1, cutAfterTwoRecords, {kMergeNotice, "Falsche Datei oder Lesefehler !"}},
        {"no learning file",
         1,
         wrongHeader,
         {kMergeNotice, std::string("Diese Datei gehört nicht zu diesem Programm !")}},
    };
    const Records first = wordRecords("Wort", "word", 5);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp run;
        TempDir folder;
        run.services.answerFileSelector(folder.write("erste.LQO", learnFileBytes("Deutsch", "Englisch", first)));
        run.services.click(kYesX, kLoadRowY);
        run.services.answerAlerts({row.noticeAnswer});
        if (row.noticeAnswer == 1)
            run.services.answerFileSelector(row.secondFile ? folder.write("zweite.LQO", *row.secondFile) : "");
        run.services.click(kYesX, kMergeRowY);
        run.runUntilScriptEnds(runEditMode);

        std::vector<std::string> messages;
        for (const RecordedAlert& alert : run.services.alerts()) messages.push_back(alert.message);
        EXPECT_EQ(messages, row.alerts);
        EXPECT_EQ(storeRecords(run.app.store), first);
        EXPECT_EQ(run.app.store.view1[1].text, "Wort001");
        expectViewsRebuilt(run.app.store);
        for (const std::string& call : run.services.fileSelectorCalls()) EXPECT_NE(call, "*.LQM|");
    }
}

// A merge or load that ends early must not leave the other file as the place
// the loaded records are saved to: editing the file afterwards proposes the
// loaded file, and the other file stays as it was.
TEST_F(FileOperationsJourney, AfterAnEarlyEndEditingProposesTheLoadedFile)
{
    constexpr int kEditRowY = 103;
    const std::string numbers = learnFileBytes("Jahr", "Ereignis", {{"1492", "Amerika"}});
    const std::string words = learnFileBytes("Stadt", "Land", {{"Paris", "Frankreich"}});
    const std::string broken = words.substr(0, words.find("Paris"));
    const std::string foreign = "Name Vorname\r\n";
    struct Row {
        const char* name;
        int mergeRow;  // the row that ends early: merge or load
        std::string otherFile;
        std::vector<int> answers;
    };
    const Row rows[] = {
        {"merge of a broken file", kMergeRowY, broken, {1}},
        {"merge of a foreign file", kMergeRowY, foreign, {1}},
        {"merge ended with Abbruch at the mismatch warning", kMergeRowY, words, {1, 2}},
        {"load of a foreign file", kLoadRowY, foreign, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp run;
        TempDir folder;
        const std::string first = folder.write("jahre.LQO", numbers);
        const std::string other = folder.write("andere.LQO", row.otherFile);
        run.services.answerFileSelector(first);
        run.services.click(kYesX, kLoadRowY);
        for (const int answer : row.answers) run.services.answerAlerts({answer});
        run.services.answerFileSelector(other);
        run.services.click(kYesX, row.mergeRow);
        run.services.click(kYesX, kEditRowY);
        run.services.command(kDoneButton);
        run.services.answerFileSelector(first);
        run.runUntilScriptEnds(runEditMode);

        ASSERT_EQ(run.services.fileSelectorCalls().size(), 3u);
        EXPECT_EQ(run.services.fileSelectorCalls()[2], first + "|");
        EXPECT_EQ(folder.read("andere.LQO"), row.otherFile);
        EXPECT_EQ(readBack(folder.read("jahre.LQO")).records, (Records{{"1492", "Amerika"}}));
        for (const RecordedAlert& alert : run.services.alerts())
            EXPECT_EQ(alert.message.find("gibt es schon"), std::string::npos)
                << "saving over its own file asks nothing";
    }
}

// An empty second file leaves in slot 1 of the merge buffer what the views of
// the loaded file put there: here "1200", a number where record 1 has a word.
// Merge, split and swap write a new file: choosing the loaded file, or the
// front part's file for the back part, replaces nothing without a question.
TEST_F(FileOperationsJourney, ResultsAskBeforeReplacingAnExistingFile)
{
    const Records records = wordRecords("Wort", "word", 4);
    const std::string loaded = dir.write("vier.LQO", learnFileBytes("Deutsch", "Englisch", records));
    s.answerFileSelector(loaded);
    s.click(kYesX, kLoadRowY);
    s.answerFileSelector(loaded);  // the swapped file over the loaded one: "Nein"
    s.click(kYesX, kSwapRowY);
    s.answerFileSelector(dir.path("teil.LQM"));
    s.answerFileSelector(dir.path("teil.LQM"));  // the back part over the front part: "Nein"
    // The swapped records were not saved: the split that drops them asks, "Nein" goes on.
    s.answerAlerts({1, 2, 2});
    s.click(kYesX, kSplitRowY);
    s.command(kSplitContinueButton);
    t.runUntilScriptEnds(runEditMode);

    const std::string question = std::string(" gibt es schon.|Soll sie überschrieben werden?");
    EXPECT_EQ(
        alertMessages(),
        (std::vector<std::string>{
            std::string("Jetzt geänderte Datei speichern."), "Die Datei vier.LQO" + question,
            std::string("Die Änderungen an vier.LQO sind nicht gespeichert.|Jetzt speichern?"), app.message(69),
            app.message(70), "Die Datei teil.LQM" + question, app.text(Text::BackPartNotSaved)}));
    EXPECT_EQ(dir.read("vier.LQO"), learnFileBytes("Deutsch", "Englisch", records));
    EXPECT_EQ(written("teil.LQM").count, 2);
}

TEST_F(FileOperationsJourney, MergingAnEmptyFileWarnsOfNothing)
{
    const Records first = {{"1492", "Amerika"}, {"Aachen", "1200"}};
    loadFirst("jahre.LQO", "Jahr", "Ereignis", first);
    s.answerFileSelector(dir.write("leer.LQO", learnFileBytes("Stadt", "Land", {})));
    s.answerFileSelector(dir.path("beide.LQM"));
    s.click(kYesX, kMergeRowY);
    t.runUntilScriptEnds(runEditMode);

    EXPECT_EQ(alertMessages(), (std::vector<std::string>{kMergeNotice, kSaveMerged}));
    EXPECT_EQ(written("beide.LQM").records.size(), 2u);
}

TEST_F(FileOperationsJourney, SplitDialogProposesHalfTheFile)
{
    app.screenWidth = 1024;
    app.screenHeight = 768;
    s.setWindowFrame({40, 30, 640, 441});
    loadFirst("zehn.LQO", "Deutsch", "Englisch", wordRecords("Wort", "word", 10));
    s.click(kYesX, kSplitRowY);
    s.redraw();
    t.runUntilScriptEnds(runEditMode);  // the script ends with the dialog open

    const ScriptedDialog* dialog = s.dialog(kSplitDialog);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->x, 140);
    EXPECT_EQ(dialog->y, 130);
    EXPECT_EQ(dialog->width, 430);
    EXPECT_EQ(dialog->height, 150);
    EXPECT_EQ(dialog->title, "");
    EXPECT_EQ(dialog->background, Palette::LightGrey);
    EXPECT_EQ(dialog->showCount, 2);  // shown again after the redraw
    struct Expected {
        int id;
        ControlKind kind;
        std::string text;
        int x, y, width, height;
    };
    const std::vector<Expected> controls = {
        {101, ControlKind::LeftText, std::string("Diese Datei besteht aus 10 Datensätzen."), 6, 10, 450, 17},
        {102, ControlKind::LeftText, "Nach welcher Datensatz-Nummer soll getrennt werden?", 6, 30, 450, 17},
        {103, ControlKind::EditField, "5", 170, 60, 85, 26},
        {11, ControlKind::CancelButton, "Abbruch", 50, 110, 125, 25},
        {12, ControlKind::PushButton, "Weiter", 250, 110, 125, 25},
    };
    ASSERT_EQ(dialog->controls.size(), controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i].text);
        const ScriptedControl& c = dialog->controls[i];
        EXPECT_EQ(c.id, controls[i].id);
        EXPECT_EQ(c.kind, controls[i].kind);
        EXPECT_EQ(c.text, controls[i].text);
        EXPECT_EQ((std::vector<int>{c.x, c.y, c.width, c.height}),
                  (std::vector<int>{controls[i].x, controls[i].y, controls[i].width, controls[i].height}));
    }
    EXPECT_EQ(s.mouseX(), 300 - 1);  // the pointer was set to (left + 300, top + 200)
    EXPECT_EQ(s.mouseY(), 200 - 20);
}

TEST_F(FileOperationsJourney, AOneRecordFileCannotBeSplit)
{
    loadFirst("eins.LQO", "Deutsch", "Englisch", {{"Haus", "house"}});
    s.click(kYesX, kSplitRowY);
    s.command(kSplitContinueButton);  // the proposal 0
    for (const char* number : {"1", "2", "-1"}) {
        s.typeInto(kSplitDialog, kSplitNumberField, number);
        s.command(kSplitContinueButton);
    }
    s.command(kSplitCancelButton);
    t.runUntilScriptEnds(runEditMode);

    EXPECT_EQ(s.beeps(), 4);
    ASSERT_EQ(s.closedDialogs().size(), 1u);
    EXPECT_EQ(s.closedDialogs()[0].controls.at(2).text, "");  // emptied by the last refusal
    EXPECT_TRUE(s.alerts().empty());
    EXPECT_EQ(s.fileSelectorCalls().size(), 1u);
    EXPECT_EQ(store.recordCount, 1);
}

TEST_F(FileOperationsJourney, SplittingTenAfterThreeWritesBothPartsAndKeepsTheSecond)
{
    const Records records = wordRecords("Wort", "word", 10);
    loadFirst("zehn.LQO", "Deutsch", "Englisch", records);
    s.answerFileSelector(dir.path("vorne.LQM"));
    s.answerFileSelector(dir.path("hinten.LQM"));
    s.click(kYesX, kSplitRowY);
    s.typeInto(kSplitDialog, kSplitNumberField, "x");
    s.command(kSplitContinueButton);
    s.typeInto(kSplitDialog, kSplitNumberField, "3.9");
    s.command(kSplitContinueButton);
    t.runUntilScriptEnds(runEditMode);

    EXPECT_EQ(s.beeps(), 1);  // for "x"
    EXPECT_EQ(app.splitAfter, 3);
    EXPECT_EQ(alertMessages(), (std::vector<std::string>{
                                   std::string("Nun zuerst vorderen Dateiteil speichern.|Achtung: Dateinamen "
                                               "sollte geändert werden !"),
                                   std::string("Jetzt hinteren Dateiteil speichern.|Achtung: Dateinamen sollte "
                                               "nochmals geändert werden !"),
                               }));
    for (const RecordedAlert& alert : s.alerts()) {
        EXPECT_EQ(alert.icon, 2);
        EXPECT_EQ(alert.buttons, "    OK    ");
    }
    EXPECT_EQ(s.fileSelectorCalls(), (std::vector<std::string>{"*.LQ*|", "*.LQM|", "*.LQM|"}));

    const Records front(records.begin(), records.begin() + 3);
    const Records back(records.begin() + 3, records.end());
    const WrittenFile frontFile = written("vorne.LQM");
    EXPECT_EQ(frontFile.count, 3);
    EXPECT_EQ(frontFile.records, front);
    const WrittenFile backFile = written("hinten.LQM");
    EXPECT_EQ(backFile.count, 7);
    EXPECT_EQ(backFile.records, back);
    for (const WrittenFile* file : {&frontFile, &backFile}) {
        EXPECT_EQ(file->definition1, "Deutsch");
        EXPECT_EQ(file->definition2, "Englisch");
    }
    EXPECT_EQ(storeRecords(store), back);
    EXPECT_EQ(store.record(8).text1, "");
    expectViewsRebuilt(store);
}

TEST_F(FileOperationsJourney, ACancelledPartSaveSkipsOnlyThatPart)
{
    const Records records = wordRecords("Wort", "word", 6);
    loadFirst("sechs.LQO", "Deutsch", "Englisch", records);
    s.answerFileSelector("");
    s.answerFileSelector(dir.path("hinten.LQM"));
    s.click(kYesX, kSplitRowY);
    s.command(kSplitContinueButton);  // the proposal 3
    t.runUntilScriptEnds(runEditMode);

    EXPECT_EQ(s.alerts().size(), 2u);
    const Records back(records.begin() + 3, records.end());
    EXPECT_EQ(written("hinten.LQM").records, back);
    EXPECT_EQ(storeRecords(store), back);
}

TEST_F(FileOperationsJourney, SwappingTwiceGivesBackTheFirstArrangement)
{
    const Records records = {{"Haus", "house"}, {"Baum", "tree"}, {"Apfel", "apple"}};
    loadFirst("drei.LQO", "Deutsch", "Englisch", records);
    s.answerFileSelector(dir.path("getauscht.LQM"));
    s.answerFileSelector(dir.path("zurueck.LQM"));
    s.click(kYesX, kSwapRowY);
    s.click(kYesX, kSwapRowY);
    t.runUntilScriptEnds(runEditMode);

    EXPECT_EQ(alertMessages(), (std::vector<std::string>(2, std::string("Jetzt geänderte Datei speichern."))));
    EXPECT_EQ(s.fileSelectorCalls(), (std::vector<std::string>{"*.LQ*|", "*.LQM|", "*.LQM|"}));
    const WrittenFile swapped = written("getauscht.LQM");
    EXPECT_EQ(swapped.definition1, "Englisch");
    EXPECT_EQ(swapped.definition2, "Deutsch");
    EXPECT_EQ(swapped.records, (Records{{"house", "Haus"}, {"tree", "Baum"}, {"apple", "Apfel"}}));
    const WrittenFile back = written("zurueck.LQM");
    EXPECT_EQ(back.definition1, "Deutsch");
    EXPECT_EQ(back.definition2, "Englisch");
    EXPECT_EQ(back.records, records);
    EXPECT_EQ(storeRecords(store), records);
    expectViewsRebuilt(store);
}

TEST(SplitDialog, ProposesHalfTheCountWithHalvesToTheEvenNeighbour)
{
    struct Row {
        const char* name;
        int count;
        int proposal;
    };
    const Row rows[] = {
        {"12", 12, 6}, {"7", 7, 4}, {"5", 5, 2}, {"3", 3, 2},
        {"1", 1, 0},   {"2", 2, 1}, {"9", 9, 4}, {"500", 500, 250},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(proposedSplit(row.count), row.proposal);
    }
}

struct SplitNumberRow {
    const char* name;
    const char* text;
    long long value;
};

const std::vector<SplitNumberRow>& splitNumberRows()
{
    static const std::vector<SplitNumberRow> rows = {
        {"whole", "7", 7},
        {"fraction cut", "3.9", 3},
        {"blanks around", "  4  ", 4},
        {"negative fraction toward zero", "-2.7", -2},
        {"sign", "+5", 5},
        {"decimal comma ends the number", "3,9", 3},
        {"text after the number", "6 Stück", 6},
        {"letters", "x", 0},
        {"empty", "", 0},
        {"point alone", ".", 0},
        {"leading point", ".9", 0},
        {"exponent E", "1E1", 10},
        {"exponent D", "2d1", 20},
        {"exponent without digits", "4E", 4},
        {"huge", "123456789012345678901234567890", 1000000000},
        {"huge negative", "-1e300", -1000000000},
        {"decimals and exponent", "1.5e1", 15},
        {"beyond any double", "1e999", 1000000000},
        {"below any double", "1e-999", 0},
    };
    return rows;
}

TEST(SplitDialog, ReadsTheTypedNumberCutTowardZero)
{
    for (const SplitNumberRow& row : splitNumberRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(splitNumberOf(row.text), row.value);
    }
}

// A German locale writes decimals with a comma; the number typed into the
// dialog is still read with a point, as the file reader reads numbers.
TEST(SplitDialog, ReadsTheNumberAlikeUnderAGermanLocale)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale on this system";
    for (const SplitNumberRow& row : splitNumberRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(splitNumberOf(row.text), row.value);
    }
    std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
