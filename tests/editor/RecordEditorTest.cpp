#include "TestApp.h"
#include "base/Utf8.h"
#include "editor/Normalise.h"
#include "editor/RecordEditor.h"
#include "ui/Palette.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

constexpr std::optional<bool> kStillOpen;

std::string recordLabel(int record, int count)
{
    return "Satz-Nr.:" + std::to_string(record) + " von " + std::to_string(count);
}

class RecordEditorJourney : public ::testing::Test {
protected:
    TestApp t;
    ScriptedServices& s = t.services;
    App& app = t.app;
    RecordStore& store = app.store;

    void load(const std::string& definition1, const std::string& definition2, const Records& records)
    {
        store.definition1 = definition1;
        store.definition2 = definition2;
        store.recordCount = static_cast<std::int16_t>(records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            store.record(static_cast<int>(i) + 1).text1 = records[i].first;
            store.record(static_cast<int>(i) + 1).text2 = records[i].second;
        }
        store.rebuildIndex();
    }

    void type(const std::string& text1, const std::string& text2)
    {
        s.typeInto(kRecordEditorDialog, kEditField1, text1);
        s.typeInto(kRecordEditorDialog, kEditField2, text2);
    }

    // The dialog's result, or none when it was still open as the script ran out.
    std::optional<bool> run()
    {
        try {
            return runRecordEditor(app);
        } catch (const ScriptExhausted&) {
            return std::nullopt;
        }
    }

    // A control's text in the open dialog, or in the last closed one.
    std::string text(int id) const
    {
        const ScriptedDialog* open = s.dialog(kRecordEditorDialog);
        const ScriptedDialog& dialog = open ? *open : s.closedDialogs().back();
        for (const ScriptedControl& control : dialog.controls) {
            if (control.id == id) return control.text;
        }
        ADD_FAILURE() << "no control " << id;
        return {};
    }

    void expectShown(const std::string& text1, const std::string& text2, int record, int count) const
    {
        EXPECT_EQ(text(kEditField1), text1);
        EXPECT_EQ(text(kEditField2), text2);
        EXPECT_EQ(text(kRecordNumberLabel), recordLabel(record, count));
        EXPECT_EQ(app.editorRecord, record);
        EXPECT_EQ(store.recordCount, count);
    }

    void expectRecords(const Records& records) const
    {
        ASSERT_EQ(store.recordCount, static_cast<int>(records.size()));
        for (std::size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE("record " + std::to_string(i + 1));
            EXPECT_EQ(store.record(static_cast<int>(i) + 1).text1, records[i].first);
            EXPECT_EQ(store.record(static_cast<int>(i) + 1).text2, records[i].second);
        }
    }
};

Records fiveRecords()
{
    return {{"Bern", "Schweiz"},
            {"Berlin", "Deutschland"},
            {"Paris", "Frankreich"},
            {"Rom", "Italien"},
            {"Wien", std::string("Österreich")}};
}

}  // namespace

TEST_F(RecordEditorJourney, OpensBesideTheMainWindowWithItsControlsInTabOrder)
{
    s.setWindowFrame({100, 50, 640, 441});
    store.currentFileName = "GEOGRAFIE.LQO";
    load("Hauptstadt", "Land", fiveRecords());
    app.editorRecord = 0;
    EXPECT_EQ(run(), kStillOpen);

    const ScriptedDialog* dialog = s.dialog(kRecordEditorDialog);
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
    EXPECT_EQ(s.mouseY() + 20, 140);
    ASSERT_FALSE(s.cursorChanges().empty());
    EXPECT_EQ(s.cursorChanges().back(), CursorShape::Arrow);
}

// The label itself shortens a name wider than it is; a name that fits its
// width is never cut by a count of characters.
TEST_F(RecordEditorJourney, FileNameLabelGetsTheWholeName)
{
    for (const char* name : {"GRUNDWORTSCHATZ.LQO", "Englische Vokabeln Lektion 12.LQO"}) {
        SCOPED_TRACE(name);
        store.currentFileName = name;
        EXPECT_EQ(run(), kStillOpen);
        EXPECT_EQ(text(kFileNameLabel), name);
    }
}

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
        EXPECT_EQ(fresh.app.store.definition1, "");
        EXPECT_NE(fresh.services.dialog(kRecordEditorDialog), nullptr);
    }
}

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

TEST_F(RecordEditorJourney, DoneAfterRemovingAnEmptyRecordMustBePressedAgain)
{
    load("Stadt", "Land", {{"Bern", "Schweiz"}});
    app.editorRecord = 1;
    s.command(kNewRecordButton).command(kDoneButton).command(kDoneButton);
    EXPECT_EQ(run(), true);
    expectRecords({{"Bern", "Schweiz"}});
}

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
        int kept = 0;
        for (int i = 1; i <= 5; ++i) {
            if (i == row.deleted) continue;
            ++kept;
            EXPECT_EQ(st.record(kept).text1, records[i - 1].first);
            EXPECT_EQ(st.record(kept).text2, records[i - 1].second);
        }
        EXPECT_EQ(st.record(5).text1, "");
        EXPECT_EQ(st.record(5).text2, "");
    }
}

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

TEST_F(RecordEditorJourney, DeletingDoesNothingOnTheHeaderRecord)
{
    load("Stadt", "Land", fiveRecords());
    app.editorRecord = 0;
    s.command(kDeleteRecordButton);
    EXPECT_EQ(run(), kStillOpen);
    expectShown("Stadt", "Land", 0, 5);
    EXPECT_EQ(store.record(1).text1, "Bern");
}

TEST_F(RecordEditorJourney, LaterRecordsFollowTheKindsOfRecord1)
{
    struct Row {
        const char* name;
        std::string record1Text1;
        std::string record1Text2;
        std::string text1;
        std::string text2;
        bool accepted;
    };
    const Row rows[] = {
        {"number field takes a number", "1492", "Kolumbus", "800", "Drake", true},
        {"number field refuses a word", "1492", "Kolumbus", "Paris", "Drake", false},
        {"word field refuses a number", "Paris", "Frankreich", "1492", "Amerika", false},
        {"small-letter field refuses a number", "rom", "Italien", "7", "Zwerge", false},
        {"word field takes an accented word", "Paris", "Frankreich", std::string("Évian"), "Frankreich", true},
        {"word field takes a sign", "Paris", "Frankreich", "-minus", "Zeichen", true},
        {"second field refuses a number", "1492", "Kolumbus", "1500", "1600", false},
        {"field of kind None takes anything", std::string("Äpfel"), "apple", "1492", "pear", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp fresh;
        RecordStore& st = fresh.app.store;
        st.definition1 = "Feld 1";
        st.definition2 = "Feld 2";
        st.recordCount = 2;
        st.record(1) = {row.record1Text1, row.record1Text2};
        st.record(2) = {"x", "y"};
        fresh.app.editorRecord = 2;
        fresh.services.typeInto(kRecordEditorDialog, kEditField1, row.text1);
        fresh.services.typeInto(kRecordEditorDialog, kEditField2, row.text2);
        // Stepping back stores an accepted record without a beep.
        fresh.services.command(kBackwardButton);
        EXPECT_THROW(runRecordEditor(fresh.app), ScriptExhausted);
        EXPECT_EQ(fresh.services.beeps(), row.accepted ? 0 : 1);
        EXPECT_EQ(fresh.app.editorRecord, row.accepted ? 1 : 2);
        EXPECT_EQ(st.record(2).text1, row.accepted ? row.text1 : "x");
    }
}

TEST_F(RecordEditorJourney, StoringRecord1JudgesTheKindsAnew)
{
    load("Jahr", "Ereignis", {{"1492", "Amerika"}, {"1789", "Revolution"}});
    app.editorRecord = 1;
    type("Amerika", "1492");
    s.command(kForwardButton);
    type("1789", "Revolution");
    s.command(kForwardButton);
    EXPECT_EQ(run(), kStillOpen);
    EXPECT_EQ(app.kind1, FieldKind::UpperInitial);
    EXPECT_EQ(app.kind2, FieldKind::Numeric);
    EXPECT_EQ(s.beeps(), 1);
    expectShown("1789", "Revolution", 2, 2);
    EXPECT_EQ(store.record(2).text1, "1789");
}

TEST_F(RecordEditorJourney, DeletingRecord1JudgesTheKindsByTheNewRecord1)
{
    // Record 1 holds words; once it is gone, numbers lead both files' fields.
    load("Jahr", "Ereignis", {{"Amerika", "1492"}, {"1789", "Revolution"}, {"1815", "Waterloo"}});
    app.editorRecord = 1;
    s.command(kDeleteRecordButton);
    // The dialog goes on with record 2 ("1815"); a year written there is valid.
    type("1871", "Reichsgründung");
    s.command(kBackwardButton);
    EXPECT_EQ(run(), kStillOpen);
    EXPECT_EQ(app.kind1, FieldKind::Numeric);
    EXPECT_EQ(app.kind2, FieldKind::UpperInitial);
    EXPECT_EQ(s.beeps(), 0) << "a year is valid input in a field of years";
    EXPECT_EQ(store.record(2).text1, "1871");
    expectShown("1789", "Revolution", 1, 2);
}

// Texts from a file may be longer than typing allows: they stay whole through
// showing, stepping and saving, and only typing is limited.
TEST_F(RecordEditorJourney, LongTextsFromAFileStayWhole)
{
    const std::string long1 = "A" + std::string(299, 'a');
    const std::string long2 = "Z" + std::string(1000, 'z');
    load("Wort", "Word", {{long1, long2}, {"Baum", "Tree"}});
    app.editorRecord = 1;
    s.command(kForwardButton);
    s.command(kBackwardButton);
    s.command(kDoneButton);
    EXPECT_EQ(run(), true);
    expectRecords({{long1, long2}, {"Baum", "Tree"}});
    EXPECT_EQ(s.beeps(), 0);

    TestApp typing;
    typing.app.editorRecord = 0;
    typing.services.typeInto(kRecordEditorDialog, kEditField1, std::string(300, 'x'));
    typing.services.typeInto(kRecordEditorDialog, kEditField2, "Autor");
    typing.services.command(kDoneButton);
    EXPECT_TRUE(runRecordEditor(typing.app));
    EXPECT_EQ(typing.app.store.definition1, std::string(static_cast<std::size_t>(kMaxTypedCharacters), 'x'));
}

TEST_F(RecordEditorJourney, BlanksAroundTextsAreRemovedWhenStored)
{
    load("Wort", "word", {{"Haus", "house"}});
    app.editorRecord = 1;
    s.command(kNewRecordButton);
    type("  Baum ", " tree   ");
    s.command(kDoneButton);
    EXPECT_EQ(run(), true);
    expectRecords({{"Haus", "house"}, {"Baum", "tree"}});
}

TEST_F(RecordEditorJourney, CancelRestoresTheFileAsItWasOpened)
{
    load("Stadt", "Land", {{"Bern", "Schweiz"}, {"Rom", "Italien"}, {"Wien", "Austria"}});
    app.editorRecord = 0;
    type("Ort", "Staat");
    s.command(kForwardButton);
    type("Basel", "CH");
    s.command(kNewRecordButton);
    type("Paris", "Frankreich");
    s.command(kNewRecordButton);
    type("Madrid", "Spanien");
    s.command(kBackwardButton);
    s.command(kDeleteRecordButton);
    s.command(kCancelButton);
    EXPECT_EQ(run(), false);

    EXPECT_FALSE(app.saveRequested);
    EXPECT_EQ(store.definition1, "Stadt");
    EXPECT_EQ(store.definition2, "Land");
    expectRecords({{"Bern", "Schweiz"}, {"Rom", "Italien"}, {"Wien", "Austria"}});
    for (int slot = 4; slot <= 6; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(store.record(slot).text1, "");
        EXPECT_EQ(store.record(slot).text2, "");
    }
    EXPECT_EQ(s.dialog(kRecordEditorDialog), nullptr);
}

TEST_F(RecordEditorJourney, CancelAfterANewFileLeavesItEmpty)
{
    app.editorRecord = 0;
    type("Land", "Hauptstadt");
    s.command(kNewRecordButton);
    type("Italien", "Rom");
    s.command(kNewRecordButton);
    s.command(kCancelButton);
    EXPECT_EQ(run(), false);
    EXPECT_EQ(store.recordCount, 0);
    EXPECT_EQ(store.definition1, "");
    EXPECT_EQ(store.record(1).text1, "");
    EXPECT_EQ(app.kind1, FieldKind::None);
    EXPECT_EQ(app.kind2, FieldKind::None);
}

TEST_F(RecordEditorJourney, FullFileStoresTheRecordAndBeepsOnNewRecord)
{
    Records records;
    for (int i = 1; i <= kMaxRecords; ++i) records.emplace_back("Wort" + std::to_string(1000 + i), "word");
    load("Wort", "word", records);
    app.editorRecord = kMaxRecords;
    type("Zebra", "zebra");
    s.command(kNewRecordButton);
    EXPECT_EQ(run(), kStillOpen);
    EXPECT_EQ(s.beeps(), 1);
    expectShown("Zebra", "zebra", kMaxRecords, kMaxRecords);
    EXPECT_EQ(store.record(kMaxRecords).text1, "Zebra");
}

TEST_F(RecordEditorJourney, OpensOnTheLastRecordWhenLeftBeyondIt)
{
    struct Row {
        const char* name;
        Records records;
        int shownRecord;
    };
    const std::vector<Row> rows = {
        {"three records", {{"Bern", "Schweiz"}, {"Rom", "Italien"}, {"Wien", "Austria"}}, 3},
        {"empty file", {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp fresh;
        RecordStore& st = fresh.app.store;
        st.recordCount = static_cast<std::int16_t>(row.records.size());
        for (std::size_t i = 0; i < row.records.size(); ++i) {
            st.record(static_cast<int>(i) + 1) = {row.records[i].first, row.records[i].second};
        }
        fresh.app.editorRecord = 7;
        fresh.services.command(kForwardButton);
        EXPECT_THROW(runRecordEditor(fresh.app), ScriptExhausted);
        EXPECT_EQ(fresh.app.editorRecord, row.shownRecord);
        EXPECT_EQ(fresh.services.dialog(kRecordEditorDialog)->controls[9].text,
                  recordLabel(row.shownRecord, row.shownRecord));
        EXPECT_EQ(st.recordCount, static_cast<int>(row.records.size()));
    }
}

TEST_F(RecordEditorJourney, RedrawShowsTheDialogAgainAndChangesNothing)
{
    load("Stadt", "Land", fiveRecords());
    app.editorRecord = 2;
    Canvas& canvas = t.canvas();
    canvas.setFill(FillStyle::Solid);
    canvas.setForeground(Palette::Blue);
    canvas.filledRectangle(0, 0, 637, 419);
    app.screenSnapshot = canvas.grabImage(0, 0, 637, 419);
    canvas.setForeground(Palette::Red);
    canvas.filledRectangle(300, 200, 310, 210);
    type("Hamburg", "Deutschland");
    s.redraw();
    s.closeRequest();
    EXPECT_EQ(run(), kStillOpen);
    EXPECT_EQ(s.dialog(kRecordEditorDialog)->showCount, 2);
    EXPECT_EQ(canvas.pixel(305, 205), Palette::Blue) << "the edit-mode screen is put back behind the dialog";
    EXPECT_EQ(s.beeps(), 0);
    EXPECT_EQ(store.record(2).text1, "Berlin");
    EXPECT_EQ(text(kEditField1), "Hamburg");
}

TEST_F(RecordEditorJourney, ClosingNormalisesByTheKindsOfRecord1)
{
    load("Jahr", "Ereignis", {{"1492", "Amerika"}, {"800", std::string("ärzte")}, {"7", "rom"}});
    app.editorRecord = 1;
    s.command(kCancelButton);
    EXPECT_EQ(run(), false);
    EXPECT_EQ(app.kind1, FieldKind::Numeric);
    EXPECT_EQ(app.kind2, FieldKind::UpperInitial);
    expectRecords({{"1492", "Amerika"}, {"0800", std::string("A ärzte")}, {"0007", "Rom"}});
}

TEST_F(RecordEditorJourney, ClosingRebuildsTheSortedViews)
{
    load("Stadt", "Land", fiveRecords());
    app.editorRecord = 5;
    s.command(kNewRecordButton);
    type("Amsterdam", "Niederlande");
    s.command(kDoneButton);
    EXPECT_EQ(run(), true);
    ASSERT_EQ(store.recordCount, 6);
    EXPECT_EQ(store.view1[1].text, "Amsterdam");
    EXPECT_EQ(store.view1[1].record, 6);
    EXPECT_EQ(store.view2[store.view1[1].otherPos].text, "Niederlande");
    for (int p = 2; p <= 6; ++p) EXPECT_LT(store.view1[p - 1].text, store.view1[p].text);
}
