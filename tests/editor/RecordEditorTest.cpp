// The record editor opened, stepped through, with records made and deleted.

#include "RecordEditorJourney.h"

#include "editor/Normalise.h"
#include "ui/Palette.h"

#include <gtest/gtest.h>

#include <string>

// The header record is opened on a file of five records, and the script is empty, so everything
// checked is the state right after opening. With the window at (100, 50), the dialog's corner lies
// 9 to the right and 30 below.
TEST_F(RecordEditorJourney, OpensBesideTheMainWindowWithItsControlsInTabOrder)
{
    s.setWindowFrame({100, 50, 640, 441});
    store.currentFileName = "GEOGRAFIE.LQO";
    load("Hauptstadt", "Land", fiveRecords());
    app.editorRecord = 0;
    EXPECT_EQ(run(), kStillOpen);

    const ScriptedDialog* dialog = s.dialog(kRecordEditorDialog);
    // Ends the test here if no dialog is open, since the pointer is used without a further check
    // below.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->x, 109);
    EXPECT_EQ(dialog->y, 80);
    EXPECT_EQ(dialog->width, 621);
    EXPECT_EQ(dialog->height, 401);
    EXPECT_EQ(dialog->title, "Datei bearbeiten oder neu anlegen");
    EXPECT_EQ(dialog->background, Palette::LightGrey);
    EXPECT_EQ(dialog->showCount, 1);
    EXPECT_TRUE(s.windowMinimised());

    // Escape presses "Abbruch" and no other button.
    std::vector<int> cancelIds;
    for (const ScriptedControl& control : dialog->controls)
        if (control.kind == ControlKind::CancelButton) cancelIds.push_back(control.id);
    EXPECT_EQ(cancelIds, std::vector<int>{kCancelButton});

    std::vector<int> ids;
    for (const ScriptedControl& control : dialog->controls) ids.push_back(control.id);
    // The list order is the tab order, so it is compared as a sequence and not as a set. Other
    // tests read controls by position, 4 for the first edit field and 9 for the record number, and
    // they depend on this order too.
    EXPECT_EQ(ids,
              (std::vector<int>{1, 2, 33, 21, 11, 22, 12, 3, 4, 32, 5, 6, 23, 24, 25, 26, 27, 28, 29, 30, 31}));
    const ScriptedControl& field1 = dialog->controls[4];
    EXPECT_EQ(field1.kind, ControlKind::EditField);
    EXPECT_EQ(std::vector<int>({field1.x, field1.y, field1.width, field1.height}),
              std::vector<int>({5, 55, 596, 26}));
    EXPECT_EQ(dialog->controls[0].text, std::string("Diesen Datensatz löschen"));
    EXPECT_EQ(dialog->controls[0].kind, ControlKind::PushButton);
    EXPECT_EQ(dialog->controls[20].text, std::string("ÿ-152    ¥-157    ß-225    £-156    ¿-168"));

    EXPECT_EQ(text(kFileNameLabel), "GEOGRAFIE.LQO");
    EXPECT_EQ(text(kFieldLabel1), "Grunddefinition zu Feld 1  -  Autor dieser Lerndatei");
    EXPECT_EQ(text(kFieldLabel2), "Grunddefinition zu Feld 2  -  Autor dieser Lerndatei");
    expectShown("Hauptstadt", "Land", 0, 5);

    // The pointer stands over the dialog, at (300, 140) from the window's corner.
    EXPECT_EQ(s.mouseX() + 1, 300);
    // The services report the pointer as (299, 120); adding 1 and 20 converts that to distances
    // from the window's corner.
    EXPECT_EQ(s.mouseY() + 20, 140);
    ASSERT_FALSE(s.cursorChanges().empty());
    EXPECT_EQ(s.cursorChanges().back(), CursorShape::Arrow);
}

// The label itself shortens a name wider than it is; a name that fits its
// width is never cut by a count of characters.
TEST_F(RecordEditorJourney, FileNameLabelGetsTheWholeName)
{
    // The names have 19 and 33 characters, and both must arrive in the label unchanged.
    for (const char* name : {"GRUNDWORTSCHATZ.LQO", "Englische Vokabeln Lektion 12.LQO"}) {
        SCOPED_TRACE(name);
        store.currentFileName = name;
        EXPECT_EQ(run(), kStillOpen);
        EXPECT_EQ(text(kFileNameLabel), name);
    }
}

// Forward stores the header lines before it tries to move. There is no record after them, so it
// beeps and remains on record 0 of 0, with the lines already in the store.
TEST_F(RecordEditorJourney, NewFileStoresTheHeaderLinesAndBeepsAtTheEnd)
{
    app.editorRecord = 0;
    type("Land  -  Hans Huber", "Hauptstadt");
    s.command(kForwardButton);
    EXPECT_EQ(run(), kStillOpen);

    EXPECT_EQ(s.beeps(), 1);
    expectShown("Land  -  Hans Huber", "Hauptstadt", 0, 0);
    EXPECT_EQ(text(kFieldLabel1), "Grunddefinition zu Feld 1  -  Autor dieser Lerndatei");
    EXPECT_EQ(store.definition1, "Land  -  Hans Huber");
    EXPECT_EQ(store.definition2, "Hauptstadt");
}

// Leaving the header record changes the meaning of the labels: over record 1 they no longer
// explain the header lines but show what was typed into them. The count rises to 1 although both
// fields are still empty.
TEST_F(RecordEditorJourney, NewRecordIsShownUnderTheHeaderLines)
{
    app.editorRecord = 0;
    type("Land", "Hauptstadt");
    s.command(kNewRecordButton);
    EXPECT_EQ(run(), kStillOpen);

    EXPECT_EQ(s.beeps(), 0);
    expectShown("", "", 1, 1);
    EXPECT_EQ(text(kFieldLabel1), "Land");
    EXPECT_EQ(text(kFieldLabel2), "Hauptstadt");
}

// A whole session without a beep: the header lines, then two records, each stored by the button
// that leaves it. "Italien" makes field 1 a word field, and the small accented initial of the
// second record is still accepted there. Done asks for saving and closes the dialog.
TEST_F(RecordEditorJourney, NewFileWrittenAndFinished)
{
    app.editorRecord = 0;
    type("Land", "Hauptstadt");
    s.command(kNewRecordButton);
    type("Italien", "Rom");
    s.command(kNewRecordButton);
    type(std::string("österreich"), "Wien");
    s.command(kDoneButton);
    EXPECT_EQ(run(), true);

    EXPECT_TRUE(app.saveRequested);
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_EQ(store.definition1, "Land");
    EXPECT_EQ(app.kind1, FieldKind::UpperInitial);
    // Closing normalises: the accented initial is filed under its base letter.
    expectRecords({{"Italien", "Rom"}, {std::string("O österreich"), "Wien"}});
    EXPECT_EQ(s.dialog(kRecordEditorDialog), nullptr);
    EXPECT_TRUE(s.windowMinimised());
    EXPECT_EQ(app.editorRecord, 2);
}

// Three buttons are pressed in turn, and a half-filled header refuses each of them, which gives 3
// beeps. A line of blanks counts as empty. With both lines empty there is nothing to refuse, so no
// beep sounds, yet no record is made and Done does not close the dialog.
TEST_F(RecordEditorJourney, HeaderRecordNeedsBothLinesOrNone)
{
    struct Row {
        const char* name;
        std::string line1;
        std::string line2;
        int beeps;
    };
    const Row rows[] = {
        {"second line empty", "Land", "", 3},
        {"first line only blanks", "   ", "Hauptstadt", 3},
        {"both empty", "", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp fresh;
        fresh.app.editorRecord = 0;
        fresh.services.typeInto(kRecordEditorDialog, kEditField1, row.line1);
        fresh.services.typeInto(kRecordEditorDialog, kEditField2, row.line2);
        fresh.services.command(kForwardButton).command(kNewRecordButton).command(kDoneButton);
        EXPECT_THROW(runRecordEditor(fresh.app), ScriptExhausted);
        EXPECT_EQ(fresh.services.beeps(), row.beeps);
        EXPECT_EQ(fresh.app.store.recordCount, 0);
        // One filled line is not stored on its own: "Land" must not reach definition1 while its
        // partner is missing.
        EXPECT_EQ(fresh.app.store.definition1, "");
        EXPECT_NE(fresh.services.dialog(kRecordEditorDialog), nullptr);
    }
}

// New Record on record 2 opens an empty record 3. Whichever button follows only takes that record
// away and returns to record 2. Backward does not go on to record 1, and Forward does not beep at
// the end of the file.
TEST_F(RecordEditorJourney, EmptyNewRecordIsRemovedByTheNextStep)
{
    struct Row {
        const char* name;
        int step;
    };
    const Row rows[] = {
        {"forward", kForwardButton},
        {"backward", kBackwardButton},
        {"done", kDoneButton},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp fresh;
        RecordStore& st = fresh.app.store;
        st.definition1 = "Stadt";
        st.definition2 = "Land";
        st.recordCount = 2;
        st.record(1) = {"Bern", "Schweiz"};
        st.record(2) = {"Rom", "Italien"};
        fresh.app.editorRecord = 2;
        fresh.services.command(kNewRecordButton).command(row.step);
        EXPECT_THROW(runRecordEditor(fresh.app), ScriptExhausted);
        EXPECT_EQ(fresh.services.beeps(), 0);
        EXPECT_EQ(st.recordCount, 2);
        EXPECT_EQ(fresh.app.editorRecord, 2);
        EXPECT_EQ(st.record(2).text1, "Rom");
        EXPECT_EQ(st.record(3).text1, "");
        // "Fertig" stays in the dialog after removing the empty record.
        EXPECT_NE(fresh.services.dialog(kRecordEditorDialog), nullptr);
    }
}

// The first Done is used up by removing the empty record 2, and the second one closes the dialog.
// A script with a single Done would run out with the dialog still open.
TEST_F(RecordEditorJourney, DoneAfterRemovingAnEmptyRecordMustBePressedAgain)
{
    load("Stadt", "Land", {{"Bern", "Schweiz"}});
    app.editorRecord = 1;
    s.command(kNewRecordButton).command(kDoneButton).command(kDoneButton);
    EXPECT_EQ(run(), true);
    expectRecords({{"Bern", "Schweiz"}});
}

// Later records move down by one, so the number shown afterwards refers to the shortened file.
// Deleting 2 leaves Bern, Paris, Rom, Wien, and number 3 is Rom, formerly number 4. Deleting 4
// leaves Bern, Berlin, Paris, Wien, and number 3 is Paris.
TEST_F(RecordEditorJourney, DeletingLandsOnTheNeighbourTheRulesName)
{
    struct Row {
        const char* name;
        int deleted;
        int shownRecord;
        const char* shownText1;
    };
    const Row rows[] = {
        {"record 2 of 5 shows the former record 4", 2, 3, "Rom"},
        {"record 4 of 5 shows record 3", 4, 3, "Paris"},
        {"record 5 of 5 shows record 4", 5, 4, "Rom"},
        {"record 1 of 5 shows the former record 3", 1, 2, "Paris"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp fresh;
        RecordStore& st = fresh.app.store;
        const Records records = fiveRecords();
        st.definition1 = "Stadt";
        st.definition2 = "Land";
        st.recordCount = 5;
        for (int i = 1; i <= 5; ++i) st.record(i) = {records[i - 1].first, records[i - 1].second};
        fresh.app.editorRecord = row.deleted;
        fresh.services.command(kDeleteRecordButton);
        EXPECT_THROW(runRecordEditor(fresh.app), ScriptExhausted);

        EXPECT_EQ(st.recordCount, 4);
        EXPECT_EQ(fresh.app.editorRecord, row.shownRecord);
        const ScriptedDialog& dialog = *fresh.services.dialog(kRecordEditorDialog);
        EXPECT_EQ(dialog.controls[4].text, row.shownText1);
        EXPECT_EQ(dialog.controls[9].text, recordLabel(row.shownRecord, 4));
        // Walks through the original order while kept counts positions in the shortened file. With
        // record 2 deleted, i = 3 meets kept = 2, so slot 2 must hold Paris.
        int kept = 0;
        for (int i = 1; i <= 5; ++i) {
            if (i == row.deleted) continue;
            ++kept;
            EXPECT_EQ(st.record(kept).text1, records[i - 1].first);
            EXPECT_EQ(st.record(kept).text2, records[i - 1].second);
        }
        // The slot freed at the end must be cleared, or the last record would remain there a
        // second time.
        EXPECT_EQ(st.record(5).text1, "");
        EXPECT_EQ(st.record(5).text2, "");
    }
}

// Starts on record 3 of 5, so each button has a record to show. If the focus stayed on the delete
// button, Space would delete again and leave 3 records instead of 4. For the two stepping buttons
// the count is 5 either way, and the focus check decides.
TEST(RecordEditorFocus, AfterEachButtonThatShowsARecordTheKeyboardIsInField1)
{
    struct Row {
        const char* name;
        int button;
        int expectedCount;
    };
    // Then Space: on the button it would press it again; in the field it is a blank.
    const Row rows[] = {
        {"Diesen Datensatz löschen", kDeleteRecordButton, 4},
        {"Neuen Datensatz anlegen", kNewRecordButton, 6},
        {"Vorwärts suchen", kForwardButton, 5},
        {"Rückwärts suchen", kBackwardButton, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        fillStore(t.app.store, "Stadt", "Land", fiveRecords());
        t.app.editorRecord = 3;
        t.services.command(row.button);
        t.services.spaceInDialog();
        EXPECT_THROW(runRecordEditor(t.app), ScriptExhausted);
        const ScriptedDialog& dialog = *t.services.dialog(kRecordEditorDialog);
        EXPECT_EQ(dialog.focused, kEditField1);
        EXPECT_EQ(t.app.store.recordCount, row.expectedCount);
    }
}

// Number 0 stands for the header lines and not for a record, so Delete must leave the count at 5
// and must not take record 1 instead.
TEST_F(RecordEditorJourney, DeletingDoesNothingOnTheHeaderRecord)
{
    load("Stadt", "Land", fiveRecords());
    app.editorRecord = 0;
    s.command(kDeleteRecordButton);
    EXPECT_EQ(run(), kStillOpen);
    expectShown("Stadt", "Land", 0, 5);
    EXPECT_EQ(store.record(1).text1, "Bern");
}
