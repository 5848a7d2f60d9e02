/*
 * Holds what the journey tests share: the points to click on, a fixture over the scripted app, and
 * helpers that turn a store or a written file into the same Records list, so that both compare
 * with ==. A test first queues file answers and clicks, then runs the edit mode over them, and
 * only then looks at alerts, store and files. File answers are used up in the order they were
 * queued, so the one for the load has to come before those for later saves.
 */
#pragma once
// The edit mode's file operations over the scripted world: files loaded
// through its rows, and learning files read back from the bytes written.

#include "TestApp.h"
#include "editor/EditScreen.h"
#include "editor/FileOperations.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Records = std::vector<std::pair<std::string, std::string>>;

// One x serves the clicks on these rows, which stand on a grid of 32: 135, 167 and 199 are 2, 3
// and 4 steps below 71.
inline constexpr int kYesX = 75;
inline constexpr int kLoadRowY = 71;
inline constexpr int kMergeRowY = 135;
inline constexpr int kSplitRowY = 167;
inline constexpr int kSwapRowY = 199;

inline const std::string kMergeNotice = std::string(
    "Jetzt bitte die zweite Datei laden !|Achtung: In der neuen Datei werden maximal 500|"
    "Datensätze gespeichert. Rest wird abgeschnitten.");
inline const std::string kSaveMerged = "Jetzt die neue Datei unter|einem neuen Namen speichern.";
inline const std::string kMismatch = "Die Dateien passen offenbar nicht zusammen:|Einmal Zahlen, einmal Buchstaben !";

inline Records wordRecords(const std::string& word1, const std::string& word2, int n)
{
    Records records;
    for (int i = 1; i <= n; ++i) {
        // Filled to three digits so that each record can be told by its text: 7 gives Wort007, 10
        // gives Wort010.
        const std::string number = (i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i);
        records.emplace_back(word1 + number, word2 + number);
    }
    return records;
}

// A learning file as read back from its bytes, with its format checked.
struct WrittenFile {
    // Stays -1 when readBack gives up, which tells a damaged file from an intact one with 0
    // records.
    int count = -1;
    std::string definition1;
    std::string definition2;
    Records records;
};

inline WrittenFile readBack(const std::string& bytes)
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
    // Each record takes two lines, so 3 records make 24 lines.
    EXPECT_EQ(lines.size(), 18u + 2u * static_cast<std::size_t>(file.count));
    file.definition1 = lines[16];
    file.definition2 = lines[17];
    for (std::size_t i = 18; i + 1 < lines.size(); i += 2) file.records.emplace_back(lines[i], lines[i + 1]);
    return file;
}

inline Records storeRecords(const RecordStore& store)
{
    Records records;
    for (int i = 1; i <= store.recordCount; ++i)
        records.emplace_back(store.record(i).text1, store.record(i).text2);
    return records;
}

// Every view entry names the record whose text it holds, and nothing stands
// above the count: the views were rebuilt after the merge buffer was used.
inline void expectViewsRebuilt(const RecordStore& store)
{
    for (int p = 1; p <= store.recordCount; ++p) {
        // The text is looked up through the entry's own record number, so the order of a view does
        // not matter here.
        EXPECT_EQ(store.view1[p].text, store.record(store.view1[p].record).text1) << p;
        EXPECT_EQ(store.view2[p].text, store.record(store.view2[p].record).text2) << p;
    }
    // Only the first entry above the count is looked at, and none when the store is full.
    if (store.recordCount == kMaxRecords) return;
    EXPECT_EQ(store.view1[store.recordCount + 1].text, "");
    EXPECT_EQ(store.view2[store.recordCount + 1].text, "");
}

class FileOperationsJourney : public ::testing::Test {
protected:
    // Must stay the first member: the references below bind to its parts, and members are
    // initialised in the order of their declaration.
    TestApp t;
    ScriptedServices& s = t.services;
    App& app = t.app;
    RecordStore& store = app.store;
    TempDir dir;

    // The loaded file, through row 2 of the edit screen.
    void loadFirst(const std::string& name, const std::string& definition1, const std::string& definition2,
                   const Records& records)
    {
        // The file is written at once, but the answer and the click only wait in the script until
        // the test runs the edit mode.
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
