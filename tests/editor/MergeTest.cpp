// Merging a second file into the loaded one, as the edit mode does it.

#include "FileOperationsJourney.h"

#include "editor/RecordEditor.h"
#include "editor/SplitDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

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

}  // namespace
