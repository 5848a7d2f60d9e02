/*
 * Plays whole sessions on the edit screen with scripted input. A test queues clicks, dialog
 * entries and answers, then runs runEditMode until the script is used up, and afterwards reads the
 * outcome from the recorded drawing, alerts, selector calls and journal as well as from the store.
 * Answers are taken in the order they were queued, so that order has to follow the order in which
 * the screen asks. The fixture holds one app for the test; tests that need another session create
 * a TestApp of their own.
 */
#include "TestApp.h"
#include "editor/EditScreen.h"
#include "editor/RecordEditor.h"
#include "ui/Palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The status line is found among the drawn texts by exactly this position, so both numbers must
// follow the screen's layout if it moves.
constexpr int kStatusX = 30;
constexpr int kStatusY = 230;
constexpr int kYesX = 75;

// The middle of each row's "Ja" button, rows 1 to 6.
constexpr int rowY(int row)
{
    // Row 3, for example, gives 39 + 32 * 2 = 103.
    return 39 + 32 * (row - 1);
}

std::string statusLine(const std::string& name, int count)
{
    // The drawn text ends in 30 blanks, which an exact comparison has to include. With an empty
    // name the two blanks on either side of it meet, leaving four before "mit".
    return "Aktuell geladene Datei:  " + name + "  mit " + std::to_string(count) + std::string(" Datensätzen.") +
           std::string(30, ' ');
}

class EditScreenJourney : public ::testing::Test {
protected:
    // Must stay ahead of s and app: they are references into it, and members are initialised in
    // the order of their declaration.
    TestApp t;
    ScriptedServices& s = t.services;
    App& app = t.app;
    TempDir dir;

    // Takes the last text drawn at that position, which is what the user would see in the end. If
    // there was none, the placeholder makes a comparison fail with a readable message.
    std::string status() const
    {
        const auto drawn = s.lastTextAt(kStatusX, kStatusY);
        return drawn ? drawn->text : "<no status line>";
    }
    // Counts the draws since the texts were last cleared, so a test that needs an exact number
    // clears them first.
    int statusDraws() const
    {
        return static_cast<int>(std::count_if(s.textsDrawn().begin(), s.textsDrawn().end(),
                                              [](const auto& d) { return d.x == kStatusX && d.y == kStatusY; }));
    }
    int alertsSaying(const std::string& message) const
    {
        return static_cast<int>(std::count_if(s.alerts().begin(), s.alerts().end(),
                                              [&](const auto& a) { return a.message == message; }));
    }
    // Row 2 with the file selector answered.
    void loadByRow2(const std::string& path)
    {
        s.answerFileSelector(path);
        s.click(kYesX, rowY(2));
    }
};

TEST_F(EditScreenJourney, DrawsItsMenuAndTheStatusLineOfAnEmptyStore)
{
    t.runUntilScriptEnds(runEditMode);

    EXPECT_EQ(app.activeMode, 3);
    const std::vector<std::pair<int, std::string>> questions = {
        {31, "Neue Datei anlegen ?"},
        {63, "Datei laden zum Ändern oder Ergänzen ?"},
        {95, "Die aktuell geladene Datei ändern oder ergänzen ?"},
        {127, "2 Dateien zusammenfassen ?"},
        {159, "Die aktuelle Datei zweiteilen ?"},
        {191, "Dateifelder tauschen ?"},
    };
    for (const auto& [y, text] : questions) {
        SCOPED_TRACE(text);
        const auto drawn = s.lastTextAt(150, y);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->text, std::string(text));
        EXPECT_EQ(drawn->foreground, Palette::DarkRed);
        EXPECT_EQ(drawn->background, Palette::LightGrey);
    }
    EXPECT_EQ(status(), statusLine("", 0));
    // The three-pixel dividing line.
    for (int y : {219, 220, 221}) EXPECT_EQ(t.canvas().pixel(300, y), Palette::Black) << y;
    EXPECT_EQ(t.canvas().pixel(300, 223), Palette::LightGrey);
    EXPECT_EQ(app.emblem.emblemX, 580);
    EXPECT_EQ(app.emblem.emblemY, 23);
    // The snapshot exists while the screen is up; leaving by a mode button drops it, as the next
    // test shows.
    EXPECT_TRUE(app.screenSnapshot);
    // The hourglass has to come first and the arrow last, so the cursor does not stay busy once
    // the screen is ready.
    EXPECT_EQ(s.cursorChanges().front(), CursorShape::Hourglass);
    EXPECT_EQ(s.cursorChanges().back(), CursorShape::Arrow);
}

TEST_F(EditScreenJourney, ModeButtonsLeaveWithTheirMode)
{
    struct Row {
        const char* name;
        int y1;
        int mode;
    };
    const Row rows[] = {
        {"Datei abfragen", 285, 1},
        {"Datei lernen", 315, 2},
        {"Zurück", 360, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp fresh;
        // A click on a mode button ends runEditMode by itself, which is why it is called directly
        // here. Each row needs its own app, as the mode and the pressed button stay behind.
        fresh.services.click(100, row.y1 + 12);
        runEditMode(fresh.app);
        EXPECT_EQ(fresh.app.activeMode, row.mode);
        EXPECT_FALSE(fresh.app.screenSnapshot);
        // The button stays pressed until the next screen is drawn: black
        // shadow where the raised look has its white highlight.
        EXPECT_EQ(fresh.canvas().pixel(10, row.y1 + 5), Palette::Black);
    }
}

// The first seven clicks lie on outlines: x 30 and 120 and y 91 and 116 around the "Ja" of row 3,
// then x 9 and 200 and y 360 around "Zurück". An outline does not belong to its button, so the
// single alert can only come from the eighth click, in the middle of row 3.
TEST_F(EditScreenJourney, ClicksOnBorderLinesTriggerNothing)
{
    // Row 3 would show its message without a file, "Zurück" would leave.
    s.click(30, rowY(3));
    s.click(120, rowY(3));
    s.click(kYesX, 91);
    s.click(kYesX, 116);
    s.click(9, 372);
    s.click(200, 372);
    s.click(100, 360);
    s.click(kYesX, rowY(3), 2);  // the right button counts as well: the last click acts
    t.runUntilScriptEnds(runEditMode);

    ASSERT_EQ(s.alerts().size(), 1u);
    EXPECT_EQ(s.alerts()[0].message, "Bitte erst eine Datei laden !");
    EXPECT_EQ(app.activeMode, 3);
}

// Four clicks must give four identical notices, and no file selector may open behind them.
TEST_F(EditScreenJourney, RowsNeedingAFileSayFirstLoadOne)
{
    for (int row = 3; row <= 6; ++row) s.click(kYesX, rowY(row));
    t.runUntilScriptEnds(runEditMode);

    ASSERT_EQ(s.alerts().size(), 4u);
    for (const RecordedAlert& alert : s.alerts()) {
        EXPECT_EQ(alert.icon, 1);
        EXPECT_EQ(alert.message, "Bitte erst eine Datei laden !");
        EXPECT_EQ(alert.defaultButton, 1);
        EXPECT_EQ(alert.buttons, "    OK    ");
    }
    EXPECT_TRUE(s.fileSelectorCalls().empty());
    EXPECT_TRUE(s.journal().end() == std::find(s.journal().begin(), s.journal().end(), "dialog-open:1"));
}

// A cancelled selection keeps the records and the name of their file.
TEST_F(EditScreenJourney, LoadingShowsTheFileAndACancelledSelectionKeepsIt)
{
    const std::string path = dir.write("tiere.LQO", learnFileBytes("Deutsch", "Englisch", numberedRecords(12)));
    loadByRow2(path);
    loadByRow2("");
    t.runUntilScriptEnds([&](App& a) {
        // Cleared inside the run, directly before the edit screen starts, so only what the screen
        // itself draws is searched.
        s.clearTextsDrawn();
        runEditMode(a);
    });

    EXPECT_EQ(app.store.recordCount, 12);
    // The test does not rebuild the views, so a filled view1 shows that the screen did so after
    // the load.
    EXPECT_EQ(app.store.view1[1].text, "Wort001");
    EXPECT_EQ(status(), statusLine("tiere.LQO", 12));
    const std::vector<DrawnText>& texts = s.textsDrawn();
    const bool namedAfterLoad = std::any_of(texts.begin(), texts.end(), [](const DrawnText& d) {
        return d.x == kStatusX && d.y == kStatusY && d.text == statusLine("tiere.LQO", 12);
    });
    EXPECT_TRUE(namedAfterLoad);
    EXPECT_NE(std::find(s.journal().begin(), s.journal().end(), "pause:1"), s.journal().end());
}

TEST_F(EditScreenJourney, ALongFileNameIsShortenedInsideThePanel)
{
    const std::string name = "Vokabeln_der_Klasse_7b_Lektion_12_bis_18_mit_allen_Wiederholungen.LQO";
    loadByRow2(dir.write(name, learnFileBytes("Deutsch", "Englisch", numberedRecords(3))));
    t.runUntilScriptEnds(runEditMode);

    std::string text = status();
    ASSERT_NE(text.find("…"), std::string::npos) << text;
    // The padding blanks have to go first: they would hide the end of the sentence and add to the
    // measured width.
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_TRUE(text.ends_with("  mit 3 Datensätzen.")) << text;
    t.canvas().selectFont(app.textFont);
    // The text starts at x 30, which leaves 600 - 30 = 570 pixels up to the limit.
    EXPECT_LE(kStatusX + t.canvas().textWidth(text), 600);
}

// Starting a new file gives up the five loaded records for good: cancelling in the editor does not
// bring them back, and no save is offered. Records, definitions, views and positions all have to
// be empty or zero afterwards.
TEST_F(EditScreenJourney, NewFileCancelledInTheEditorEmptiesTheStoreAndSavesNothing)
{
    loadByRow2(dir.write("alt.LQO", learnFileBytes("Deutsch", "Englisch", numberedRecords(5))));
    // Set to something other than 0, so that the reset can be seen.
    app.learnPos = 4;
    s.click(kYesX, rowY(1));
    s.command(kCancelButton);
    t.runUntilScriptEnds(runEditMode);

    EXPECT_EQ(status(), statusLine("", 0));
    EXPECT_EQ(app.store.recordCount, 0);
    EXPECT_EQ(app.store.definition1, "");
    EXPECT_EQ(app.store.record(1).text1, "");
    // Index 5 was the last entry of the loaded file, so the views are cleared over their old
    // length too.
    EXPECT_EQ(app.store.view2[5].text, "");
    EXPECT_EQ(app.learnPos, 0);
    EXPECT_EQ(app.editorRecord, 0);
    EXPECT_EQ(s.fileSelectorCalls().size(), 1u);  // the load only
    // Back to the general pattern: a new file must not propose the path of alt.LQO for saving.
    EXPECT_EQ(app.file.saveDialogPath, "*.LQO");
    EXPECT_EQ(s.journal().back(), "restore");
    EXPECT_FALSE(s.windowMinimised());
}

TEST_F(EditScreenJourney, NewFileWrittenInTheEditorIsSavedAsLqo)
{
    s.click(kYesX, rowY(1));
    // In a new file the two fields first take the definitions. After kNewRecordButton the same
    // fields take the texts of record 1, so two rounds of typing give one record, not two.
    s.typeInto(kRecordEditorDialog, kEditField1, "Land");
    s.typeInto(kRecordEditorDialog, kEditField2, "Hauptstadt");
    s.command(kNewRecordButton);
    s.typeInto(kRecordEditorDialog, kEditField1, "Frankreich");
    s.typeInto(kRecordEditorDialog, kEditField2, "Paris");
    s.command(kDoneButton);
    const std::string path = dir.path("staaten.LQO");
    s.answerFileSelector(path);
    t.runUntilScriptEnds(runEditMode);

    ASSERT_EQ(s.fileSelectorCalls().size(), 1u);
    EXPECT_EQ(s.fileSelectorCalls()[0], "*.LQO|");
    EXPECT_EQ(app.store.recordCount, 1);
    EXPECT_EQ(status(), statusLine("staaten.LQO", 1));

    // The written file loads back as it was written.
    TestApp reader;
    reader.services.answerFileSelector(path);
    reader.services.click(kYesX, rowY(2));
    reader.runUntilScriptEnds(runEditMode);
    const RecordStore& back = reader.app.store;
    EXPECT_EQ(back.recordCount, 1);
    EXPECT_EQ(back.definition1, "Land");
    EXPECT_EQ(back.definition2, "Hauptstadt");
    EXPECT_EQ(back.record(1).text1, "Frankreich");
    EXPECT_EQ(back.record(1).text2, "Paris");
}

TEST_F(EditScreenJourney, EditingTheLoadedFileProposesItsPathForSaving)
{
    const std::string path = dir.write("basis.LQO", learnFileBytes("Deutsch", "Englisch", numberedRecords(4)));
    loadByRow2(path);
    s.click(kYesX, rowY(3));
    s.command(kDoneButton);
    // The save is offered although nothing was typed, because the editor was left with
    // kDoneButton.
    s.answerFileSelector("");  // the save is cancelled
    t.runUntilScriptEnds(runEditMode);

    ASSERT_EQ(s.fileSelectorCalls().size(), 2u);
    // The second call, after the one for loading. It proposes the full path and not just the file
    // name, so the save leads back to the same folder.
    EXPECT_EQ(s.fileSelectorCalls()[1], path + "|");
    EXPECT_EQ(app.store.recordCount, 4);
    EXPECT_EQ(s.journal().back(), "restore");
}

TEST_F(EditScreenJourney, RedrawRepaintsTheStatusLineAndRunsNoAction)
{
    s.moveTo(kYesX, rowY(3));  // no button held: nothing, not even the status line
    s.redraw();
    t.runUntilScriptEnds([&](App& a) {
        s.clearTextsDrawn();
        runEditMode(a);
    });

    // One draw when the screen opens and one for the redraw request; the mouse movement adds none.
    EXPECT_EQ(statusDraws(), 2);
    EXPECT_TRUE(s.alerts().empty());
    EXPECT_TRUE(s.windowEnabled());
}

TEST_F(EditScreenJourney, CloseRequestAsksToQuitAndStaysWhenDeclined)
{
    s.closeRequest();
    s.answerAlerts({2});
    t.runUntilScriptEnds(runEditMode);

    // With no records changed, the question about quitting is the only one.
    ASSERT_EQ(s.alerts().size(), 1u);
    EXPECT_EQ(s.alerts()[0].message, "Programm beenden ?");
    // Button 2 declines, so the mode stays that of the edit screen.
    EXPECT_EQ(app.activeMode, 3);
}

}  // namespace
