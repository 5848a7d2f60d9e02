// Nothing lost without a word: records that differ from their file are asked
// about before an action drops them, and a file someone else wrote since it
// was read is not replaced unasked. Real files in a temporary folder.

#include "app/MainLoop.h"
#include "core/LearnFile.h"
#include "editor/RecordEditor.h"
#include "editor/SplitDialog.h"

#include "TestApp.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// The edit screen's rows, clicked on their "Ja" button.
constexpr int kYesX = 75;
// The rows lie 32 pixels apart from 39 on, so the third is at 39 + 2 * 32 = 103.
constexpr int kNewFileRow = 39;
constexpr int kLoadRow = 71;
constexpr int kEditRow = 103;
constexpr int kMergeRow = 135;
constexpr int kSplitRow = 167;
constexpr int kSwapRow = 199;

// Buttons are numbered from 1 in the order the question shows them: Ja, Nein, Abbruch.
constexpr int kAnswerSave = 1;
constexpr int kAnswerDiscard = 2;
constexpr int kAnswerCancel = 3;

const std::string kUnsavedQuestion = "Die Änderungen an basis.LQO sind nicht gespeichert.|Jetzt speichern?";

// A learning file of six records loaded from a temporary folder, on the edit screen.
struct World {
    // Loads straight from the path, so the selector calls counted later come from the scripted
    // actions alone. The views are rebuilt here because that is left to the caller of a load, and
    // mode 3 makes the main loop begin on the edit screen.
    World()
    {
        basis = dir.write("basis.LQO", learnFileBytes("Deutsch", "Englisch", numberedRecords(6)));
        other = dir.write("andere.LQO", learnFileBytes("Stadt", "Land", numberedRecords(2)));
        EXPECT_TRUE(loadLearnFileFrom(t.app, basis));
        t.app.store.rebuildIndex();
        t.app.activeMode = 3;
    }

    // The questions asked about unsaved records, in order.
    std::vector<RecordedAlert> unsavedQuestions() const
    {
        std::vector<RecordedAlert> asked;
        // The wording is the filter: the swap's notice and "Programm beenden ?" are alerts too and
        // must not be counted.
        for (const RecordedAlert& a : t.services.alerts())
            if (a.message.find("nicht gespeichert") != std::string::npos) asked.push_back(a);
        return asked;
    }

    // "Dateifelder tauschen ?", its notice answered, the save cancelled.
    void swapAndCancelTheSave()
    {
        // Nothing happens yet; the input is queued for the loop. The click starts the swap, button
        // 1 answers its notice and the empty path cancels the save offered afterwards. The records
        // are swapped all the same and now differ from basis.LQO.
        t.services.click(kYesX, kSwapRow);
        t.services.answerAlerts({1});
        t.services.answerFileSelector("");
    }

    // Declared first and so destroyed last, which keeps the folder in place for as long as the app
    // exists.
    TempDir dir;
    TestApp t;
    std::string basis;
    std::string other;
};

// One case of a test: a name for the trace and a function that queues its input. act does not run
// the loop, so its effects show only after runMainLoop.
struct Row {
    const char* name;
    std::function<void(World&)> act;
};

}  // namespace

// Each action follows a swap whose save was cancelled and has to ask exactly once. No answer is
// queued for that question, so the scripted services take its default button, Abbruch.
TEST(UnsavedRecords, EveryActionThatDropsThemAsksAndAbbruchKeepsThem)
{
    const std::array<Row, 4> rows = {{
        {"Datei laden", [](World& f) { f.t.services.click(kYesX, kLoadRow); }},
        {"Neue Datei anlegen", [](World& f) { f.t.services.click(kYesX, kNewFileRow); }},
        {"the window's close button, Ja",
         [](World& f) {
             // Answers "Programm beenden ?", which comes before the question about the unsaved
             // records.
             f.t.services.answerAlerts({1});
             f.t.services.closeRequest();
         }},
        {"Die aktuelle Datei zweiteilen", [](World& f) { f.t.services.click(kYesX, kSplitRow); }},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        World w;
        w.swapAndCancelTheSave();
        row.act(w);
        w.t.runUntilScriptEnds(runMainLoop);

        const auto asked = w.unsavedQuestions();
        // ASSERT ends the test here if nothing was asked, as the next lines read the first
        // element.
        ASSERT_EQ(asked.size(), 1U);
        EXPECT_EQ(asked[0].message, kUnsavedQuestion);
        EXPECT_EQ(asked[0].buttons, "    Ja    |  Nein  |  Abbruch  ");
        EXPECT_EQ(asked[0].defaultButton, kAnswerCancel);
        EXPECT_EQ(asked[0].icon, 2);
        // Abbruch, the default: the swapped records stay, nothing else opens.
        EXPECT_EQ(w.t.app.store.definition1, "Englisch");
        EXPECT_EQ(w.t.app.store.recordCount, 6);
        EXPECT_EQ(w.t.services.fileSelectorCalls().size(), 1U) << "only the cancelled save";
        // rfind from position 0 gives npos when the entry does not start with "dialog-open", so
        // the split dialog was not the last thing to happen.
        EXPECT_EQ(w.t.services.journal().back().rfind("dialog-open", 0), std::string::npos);
        // Still the edit screen: for the close button, Abbruch has called off the quitting too.
        EXPECT_EQ(w.t.app.activeMode, 3);
    }
}

// Each way of changing the records ends in a cancelled save. The request to quit is then the
// probe: it has to bring up the question once, whichever way the change was made.
TEST(UnsavedRecords, EveryWayOfChangingThemLeavesThemUnsavedWhenTheSaveIsCancelled)
{
    const std::array<Row, 3> rows = {{
        {"swap", [](World& f) { f.swapAndCancelTheSave(); }},
        {"merge",
         [](World& f) {
             f.t.services.click(kYesX, kMergeRow);
             // The merge shows two alerts and opens the selector twice, first for the second file
             // and then for the save, which the empty path cancels.
             f.t.services.answerAlerts({1, 1});
             f.t.services.answerFileSelector(f.other);
             f.t.services.answerFileSelector("");
         }},
        {"record editor",
         [](World& f) {
             f.t.services.click(kYesX, kEditRow);
             f.t.services.typeInto(kRecordEditorDialog, kEditField1, "Haus");
             f.t.services.command(kDoneButton);
             f.t.services.answerFileSelector("");
         }},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        World w;
        row.act(w);
        // Has to be queued after the action's own answers, because answers are used up in the
        // order they were given.
        w.t.services.answerAlerts({1});  // "Programm beenden ?": Ja
        w.t.services.closeRequest();
        w.t.runUntilScriptEnds(runMainLoop);
        ASSERT_EQ(w.unsavedQuestions().size(), 1U);
    }
}

// The selector answers are used in order: the empty one cancels the save after the swap, the next
// names the file for the save chosen with Ja, and the last is the file to load. The second half
// cancels that middle save, and the load must then not take place.
TEST(UnsavedRecords, JaSavesThemAndGoesOnOnlyWhenTheyWereSaved)
{
    World w;
    w.swapAndCancelTheSave();
    w.t.services.click(kYesX, kLoadRow);
    w.t.services.answerAlerts({kAnswerSave});
    w.t.services.answerFileSelector(w.dir.path("getauscht.LQO"));
    w.t.services.answerFileSelector(w.other);
    w.t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(w.t.app.store.definition1, "Stadt") << "the other file was loaded after the save";
    EXPECT_TRUE(std::filesystem::exists(w.dir.path("getauscht.LQO")));
    EXPECT_EQ(w.unsavedQuestions().size(), 1U) << "the other file's records are as their file holds them";

    TestApp second;
    // basis.LQO still holds the original records, since the save above went to getauscht.LQO.
    ASSERT_TRUE(loadLearnFileFrom(second.app, w.basis));
    second.app.activeMode = 3;
    // The save asked for is cancelled this time: nothing is loaded.
    second.services.click(kYesX, kSwapRow);
    second.services.answerAlerts({1});
    second.services.answerFileSelector("");
    second.services.click(kYesX, kLoadRow);
    second.services.answerAlerts({kAnswerSave});
    second.services.answerFileSelector("");
    second.runUntilScriptEnds(runMainLoop);
    // The two calls are the save after the swap and the save after Ja, both cancelled; a load
    // would have made a third.
    EXPECT_EQ(second.services.fileSelectorCalls().size(), 2U) << "no load after the cancelled save";
    EXPECT_EQ(second.app.store.definition1, "Englisch");
}

TEST(UnsavedRecords, NeinDropsThemAndGoesOn)
{
    World w;
    w.swapAndCancelTheSave();
    w.t.services.click(kYesX, kLoadRow);
    w.t.services.answerAlerts({kAnswerDiscard});
    w.t.services.answerFileSelector(w.other);
    w.t.runUntilScriptEnds(runMainLoop);
    EXPECT_EQ(w.t.app.store.definition1, "Stadt");
    // One call for the cancelled save and one for the load, so Nein offers no further save in
    // between.
    EXPECT_EQ(w.t.services.fileSelectorCalls().size(), 2U);
}

// The opposite case: no question while the records match a file. That holds with no change made,
// after an edit thrown away in the editor, and after a change saved under another name, so the
// file that counts is the last one saved, not only the one loaded.
TEST(UnsavedRecords, RecordsAsTheirFileHoldsThemAreDroppedUnasked)
{
    const std::array<Row, 3> rows = {{
        {"just loaded", [](World&) {}},
        {"edited and cancelled",
         [](World& f) {
             f.t.services.click(kYesX, kEditRow);
             f.t.services.typeInto(kRecordEditorDialog, kEditField1, "Haus");
             f.t.services.command(kCancelButton);
         }},
        {"swapped and saved",
         [](World& f) {
             f.t.services.click(kYesX, kSwapRow);
             f.t.services.answerFileSelector(f.dir.path("getauscht.LQM"));
         }},
    }};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        World w;
        row.act(w);
        w.t.services.click(kYesX, kLoadRow);
        w.t.services.answerFileSelector(w.other);
        w.t.runUntilScriptEnds(runMainLoop);
        EXPECT_TRUE(w.unsavedQuestions().empty());
        EXPECT_EQ(w.t.app.store.definition1, "Stadt");
    }
}

TEST(FileChangedOnDisk, TwoWindowsOnOneFile)
{
    // Both load the file; the first saves its change, then the second saves
    // over it. The second window is asked, and "Nein" keeps the first's work.
    for (const int answer : {2, 1}) {
        SCOPED_TRACE(answer == 1 ? "Ja overwrites" : "Nein keeps the file");
        TempDir dir;
        const std::string path = dir.write("basis.LQO", learnFileBytes("Deutsch", "Englisch", numberedRecords(4)));
        TestApp first;
        TestApp second;
        ASSERT_TRUE(loadLearnFileFrom(first.app, path));
        ASSERT_TRUE(loadLearnFileFrom(second.app, path));

        first.app.store.record(1).text1 = "Haus";
        first.services.answerFileSelector(path);
        EXPECT_EQ(saveAllRecords(first.app), SaveResult::Saved);
        EXPECT_TRUE(first.services.alerts().empty()) << "the file the records came from, unchanged";
        // The bytes after the first window's save, against which the outcome of the second save is
        // measured.
        const std::string firstWork = dir.read("basis.LQO");

        second.app.store.record(2).text1 = "Baum";
        second.services.answerFileSelector(path);
        second.services.answerAlerts({answer});
        const SaveResult result = saveAllRecords(second.app);
        ASSERT_EQ(second.services.alerts().size(), 1U);
        EXPECT_EQ(second.services.alerts()[0].message,
                  "Die Datei basis.LQO wurde inzwischen geändert.|Trotzdem überschreiben?");
        EXPECT_EQ(second.services.alerts()[0].defaultButton, 2) << "Nein";
        EXPECT_EQ(result, answer == 1 ? SaveResult::Saved : SaveResult::Cancelled);
        // With Nein the file must still hold the first window's bytes. With Ja it must differ,
        // because the second window loaded before that save: it writes Baum in record 2 and knows
        // nothing of Haus in record 1.
        EXPECT_EQ(dir.read("basis.LQO") == firstWork, answer == 2);
    }
}

// Size and time both match those at loading, so only a look at the content can reveal the change.
TEST(FileChangedOnDisk, AChangeOfTheSameSizeAndTimeIsSeenByItsBytes)
{
    TempDir dir;
    const std::string path = dir.write("basis.LQO", learnFileBytes("Deutsch", "Englisch", numberedRecords(4)));
    TestApp t;
    ASSERT_TRUE(loadLearnFileFrom(t.app, path));
    const auto modified = std::filesystem::last_write_time(path);
    std::string bytes = dir.read("basis.LQO");
    bytes[bytes.size() - 3] = 'X';
    dir.write("basis.LQO", bytes);
    // Puts back the time read before the write, as a newer one could give the change away by
    // itself.
    std::filesystem::last_write_time(path, modified);

    t.services.answerFileSelector(path);
    // No answer is queued, so the question takes its default, Nein, and the save is reported as
    // cancelled.
    EXPECT_EQ(saveAllRecords(t.app), SaveResult::Cancelled);
    ASSERT_EQ(t.services.alerts().size(), 1U);
    EXPECT_EQ(dir.read("basis.LQO"), bytes);

    // Saved once, the file is the program's own again.
    t.services.answerFileSelector(path);
    t.services.answerAlerts({1});
    EXPECT_EQ(saveAllRecords(t.app), SaveResult::Saved);
    t.services.answerFileSelector(path);
    EXPECT_EQ(saveAllRecords(t.app), SaveResult::Saved);
    // One question for the cancelled save and one for the overwriting. The third save asked
    // nothing, because the second had made the file's content known to the program again.
    EXPECT_EQ(t.services.alerts().size(), 2U);
}

// Splits ten records after the third: the front part goes to vorne.LQM and 10 - 3 = 7 records stay
// loaded as the back part. Their save is declined, so they must count as unsaved and the user must
// be told.
TEST(SplitBackPartNotSaved, IsToldAndTheStatusNamesNoFileOfOtherRecords)
{
    TempDir dir;
    const std::string path = dir.write("basis.LQO", learnFileBytes("Deutsch", "Englisch", numberedRecords(10)));
    const std::string front = dir.path("vorne.LQM");
    TestApp t;
    ASSERT_TRUE(loadLearnFileFrom(t.app, path));
    t.app.store.rebuildIndex();
    t.app.activeMode = 3;
    t.services.click(kYesX, kSplitRow);
    t.services.typeInto(kSplitDialog, kSplitNumberField, "3");
    t.services.command(kSplitContinueButton);
    t.services.answerFileSelector(front);
    // The back part offered the front part's file: "Nein" to replacing it.
    t.services.answerFileSelector(front);
    // The last answer is the Nein to replacing vorne.LQM; the first two go to the alerts before
    // it.
    t.services.answerAlerts({1, 1, 2});
    t.runUntilScriptEnds(runMainLoop);

    EXPECT_EQ(t.app.store.recordCount, 7);
    // Neither basis.LQO with ten records nor vorne.LQM with three holds just these seven, so no
    // file may be named.
    EXPECT_EQ(t.app.store.currentFileName, "");
    ASSERT_FALSE(t.services.alerts().empty());
    EXPECT_EQ(t.services.alerts().back().message,
              "Der hintere Dateiteil wurde nicht gespeichert.|Er bleibt ungespeichert geladen.");
    EXPECT_TRUE(recordsUnsaved(t.app.file, t.app.store));
}
