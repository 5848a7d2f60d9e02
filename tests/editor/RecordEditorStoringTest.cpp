// What the record editor stores: the kinds of record 1, long texts, blanks,
// cancelling, a full file, and the sorted views after closing.

#include "RecordEditorJourney.h"

#include "editor/Normalise.h"
#include "ui/Palette.h"

#include <gtest/gtest.h>

#include <string>

// Record 1 fixes what each field accepts, and record 2 is then overwritten by typing. An accepted
// pair is stored and Backward reaches record 1; a refused pair costs one beep, and the editor
// stays on record 2.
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
    // The refusal covers the whole record: with "1492"/"Kolumbus" as record 1, "1500" suits field
    // 1 but "1600" does not suit field 2, so text1 of record 2 is still "x" afterwards. In the
    // last row the accented initial of record 1 gives field 1 no kind, and even a number passes
    // there.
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
        // These placeholder texts differ from every typed text, so an unwanted store shows up in
        // the last check of the loop.
        st.record(2) = {"x", "y"};
        fresh.app.editorRecord = 2;
        fresh.services.typeInto(kRecordEditorDialog, kEditField1, row.text1);
        fresh.services.typeInto(kRecordEditorDialog, kEditField2, row.text2);
        // Stepping back stores an accepted record without a beep.
        fresh.services.command(kBackwardButton);
        // Stepping never closes the dialog, so the editor asks for more input after Backward and
        // the script throws.
        EXPECT_THROW(runRecordEditor(fresh.app), ScriptExhausted);
        EXPECT_EQ(fresh.services.beeps(), row.accepted ? 0 : 1);
        EXPECT_EQ(fresh.app.editorRecord, row.accepted ? 1 : 2);
        EXPECT_EQ(st.record(2).text1, row.accepted ? row.text1 : "x");
    }
}

// Record 1 is not held to its own former kinds: a word may replace the year in field 1 and a year
// the word in field 2. Storing it turns the kinds round, from number and word to word and number.
TEST_F(RecordEditorJourney, StoringRecord1JudgesTheKindsAnew)
{
    load("Jahr", "Ereignis", {{"1492", "Amerika"}, {"1789", "Revolution"}});
    app.editorRecord = 1;
    type("Amerika", "1492");
    s.command(kForwardButton);
    // Record 2 is typed again exactly as it was loaded, but it now has a number in the word field
    // and a word in the number field. The editor beeps and stays on it with both texts still
    // shown.
    type("1789", "Revolution");
    s.command(kForwardButton);
    EXPECT_EQ(run(), kStillOpen);
    EXPECT_EQ(app.kind1, FieldKind::UpperInitial);
    EXPECT_EQ(app.kind2, FieldKind::Numeric);
    EXPECT_EQ(s.beeps(), 1);
    expectShown("1789", "Revolution", 2, 2);
    EXPECT_EQ(store.record(2).text1, "1789");
}

// The kinds must follow whichever record is number 1 at the moment. Removing "Amerika"/"1492"
// moves "1789"/"Revolution" up, so field 1 changes from words to numbers. With the kinds of the
// deleted record, "1871" would be refused with a beep and Backward would not reach record 1.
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
    // The lengths are 300 and 1001 characters. Nothing is typed in the first part, so Forward,
    // Backward and Done work with the texts just as the dialog holds them, and a cut made while
    // showing them would reach the store.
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

    // The typing limit needs an app of its own. On editor record 0 the fields are the header
    // lines, so the 300 typed characters end up in definition1, cut to kMaxTypedCharacters.
    TestApp typing;
    typing.app.editorRecord = 0;
    typing.services.typeInto(kRecordEditorDialog, kEditField1, std::string(300, 'x'));
    typing.services.typeInto(kRecordEditorDialog, kEditField2, "Autor");
    typing.services.command(kDoneButton);
    EXPECT_TRUE(runRecordEditor(typing.app));
    EXPECT_EQ(typing.app.store.definition1, std::string(static_cast<std::size_t>(kMaxTypedCharacters), 'x'));
}

// The new record is appended as record 2, and its texts lose the blanks at both ends: "  Baum "
// becomes "Baum" and " tree   " becomes "tree".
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

// Cancelling has to undo every kind of change at once: the header lines are rewritten, record 1 is
// overwritten, records 4 and 5 are added, and Backward followed by Delete removes record 4 again.
// Each step has already changed the store, so the old contents must come back as a whole.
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
    // The session used slots 4 and 5, beyond the restored count of 3. Resetting the count alone
    // would leave their texts behind, so the slots themselves have to be empty.
    for (int slot = 4; slot <= 6; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(store.record(slot).text1, "");
        EXPECT_EQ(store.record(slot).text2, "");
    }
    EXPECT_EQ(s.dialog(kRecordEditorDialog), nullptr);
}

// Here the state to return to is an empty file. The second New Record also leaves a blank record 2
// open when Cancel comes. With no record 1 left, both kinds go back to None.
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

// New Record first stores the shown record and only then looks for room. At kMaxRecords the typed
// "Zebra" is therefore kept, while the beep reports that nothing was added and the editor stays
// where it was.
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

// The remembered number can be larger than the file, here 7. It is brought down to the last
// record, 3 of 3, or to the header record 0 when the file is empty. Forward then has nowhere to
// go, so the number stays.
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
        // Position 9 in the control list is the record number label. The last record's number
        // equals the count, so shownRecord serves for both numbers.
        EXPECT_EQ(fresh.services.dialog(kRecordEditorDialog)->controls[9].text,
                  recordLabel(row.shownRecord, row.shownRecord));
        EXPECT_EQ(st.recordCount, static_cast<int>(row.records.size()));
    }
}

// The snapshot is all blue and the red square is painted after it was taken. A redraw that
// restores the snapshot makes the pixel inside the square blue again. The typed text survives in
// the field but is not stored, and a close request leaves the dialog open.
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

// Normalising happens on every closing, even by Cancel. Field 1 is numeric, so "800" and "7" are
// padded to the four digits of "1492"; as text, "7" would sort after "1492", but "0007" sorts
// before it. In the word field "rom" gets a capital, and "ärzte" gets its base letter in front.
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

// The index built by load() knows five records, so the sixth can only appear in the views if
// closing builds them again. "Amsterdam" is record 6 in the file but comes first in view1, whose
// positions start at 1.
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
    // otherPos leads from an entry in one view to the position of the same record's other text in
    // the other view.
    EXPECT_EQ(store.view2[store.view1[1].otherPos].text, "Niederlande");
    for (int p = 2; p <= 6; ++p) EXPECT_LT(store.view1[p - 1].text, store.view1[p].text);
}
