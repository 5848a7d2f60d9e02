// Splitting and swapping in the edit mode, and the split dialog.

#include "FileOperationsJourney.h"

#include "editor/SplitDialog.h"
#include "ui/Palette.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Runs the real edit mode up to the open dialog, then compares its place, its controls in order
// and the pointer with fixed numbers.
TEST_F(FileOperationsJourney, SplitDialogProposesHalfTheFile)
{
    app.screenWidth = 1024;
    app.screenHeight = 768;
    // The frame's corner is off the origin so that a dialog placed relative to it shows: 40 + 100
    // and 30 + 100 give the 140 and 130 expected below.
    s.setWindowFrame({40, 30, 640, 441});
    loadFirst("zehn.LQO", "Deutsch", "Englisch", wordRecords("Wort", "word", 10));
    s.click(kYesX, kSplitRowY);
    s.redraw();
    t.runUntilScriptEnds(runEditMode);  // the script ends with the dialog open

    const ScriptedDialog* dialog = s.dialog(kSplitDialog);
    // ASSERT ends the test here, because the lines below go through the pointer.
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
    // The texts depend on the loaded file: 10 records appear in the first line, and half of them,
    // 5, as the proposal in the field.
    const std::vector<Expected> controls = {
        {101, ControlKind::LeftText, std::string("Diese Datei besteht aus 10 Datensätzen."), 6, 10, 450, 17},
        {102, ControlKind::LeftText, "Nach welcher Datensatz-Nummer soll getrennt werden?", 6, 30, 450, 17},
        {103, ControlKind::EditField, "5", 170, 60, 85, 26},
        {11, ControlKind::CancelButton, "Abbruch", 50, 110, 125, 25},
        {12, ControlKind::PushButton, "Weiter", 250, 110, 125, 25},
    };
    // The loop indexes both lists by the same i, so unequal sizes have to end the test first.
    ASSERT_EQ(dialog->controls.size(), controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(controls[i].text);
        const ScriptedControl& c = dialog->controls[i];
        EXPECT_EQ(c.id, controls[i].id);
        EXPECT_EQ(c.kind, controls[i].kind);
        EXPECT_EQ(c.text, controls[i].text);
        // The outer parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        EXPECT_EQ((std::vector<int>{c.x, c.y, c.width, c.height}),
                  (std::vector<int>{controls[i].x, controls[i].y, controls[i].width, controls[i].height}));
    }
    EXPECT_EQ(s.mouseX(), 300 - 1);  // the pointer was set to (left + 300, top + 200)
    EXPECT_EQ(s.mouseY(), 200 - 20);
}

// A split must leave at least one record on each side, so the number has to lie between 1 and the
// count less 1. With one record no number fits: 0, 1, 2 and -1 are each refused with a beep, the
// dialog stays open, and only the cancel button ends it.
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
    // Index 2 is the number field, the third control of the dialog.
    EXPECT_EQ(s.closedDialogs()[0].controls.at(2).text, "");  // emptied by the last refusal
    EXPECT_TRUE(s.alerts().empty());
    // The one call is the load; the refused numbers never got as far as a save.
    EXPECT_EQ(s.fileSelectorCalls().size(), 1u);
    EXPECT_EQ(store.recordCount, 1);
}

// Follows a split from a refused entry to both files. "x" reads as 0 and is refused, "3.9" is cut
// to 3, so records 1 to 3 go to the first file and 4 to 10 to the second.
TEST_F(FileOperationsJourney, SplittingTenAfterThreeWritesBothPartsAndKeepsTheSecond)
{
    const Records records = wordRecords("Wort", "word", 10);
    loadFirst("zehn.LQO", "Deutsch", "Englisch", records);
    // The front part is saved first, so its path has to be queued before the one for the back
    // part.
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
    // The first call is the load, the other two are the saves of the parts, which offer a narrower
    // pattern.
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
    // The back part moves down to the start of the store: old record 4 is now record 1, and the
    // count is 7.
    EXPECT_EQ(storeRecords(store), back);
    // Slot 8 held Wort008 before the split; the slot just above the new count must be emptied, not
    // merely left out of the count.
    EXPECT_EQ(store.record(8).text1, "");
    expectViewsRebuilt(store);
}

// Cancelling the first save does not end the split: the second alert still comes, records 4 to 6
// are written, and the store keeps those three.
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

// Both swaps happen in one run, so the second works on the result of the first. The header
// definitions have to change sides together with the texts, or the columns would be labelled
// wrongly.
TEST_F(FileOperationsJourney, SwappingTwiceGivesBackTheFirstArrangement)
{
    const Records records = {{"Haus", "house"}, {"Baum", "tree"}, {"Apfel", "apple"}};
    loadFirst("drei.LQO", "Deutsch", "Englisch", records);
    s.answerFileSelector(dir.path("getauscht.LQM"));
    s.answerFileSelector(dir.path("zurueck.LQM"));
    s.click(kYesX, kSwapRowY);
    s.click(kYesX, kSwapRowY);
    t.runUntilScriptEnds(runEditMode);

    // One alert for each swap, both with the same text.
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

// An exact half goes to the even neighbour: 7 gives 3.5 and so 4, 5 gives 2.5 and so 2. For the
// counts from 2 up in this table the proposal can be accepted as it stands; for 1 it is 0, which
// the dialog refuses.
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

// Shared by the two tests below, so that both locales are held to the same results.
const std::vector<SplitNumberRow>& splitNumberRows()
{
    // Reading stops at the first character that does not fit, and text with no number gives 0. E
    // and D both start an exponent, 2d1 being 20, and results are held within one billion either
    // way, so that even 1e999 gives a usable value.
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

// Cutting goes toward zero, not down: -2.7 gives -2, where rounding down would give -3.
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
    // Copied into a string because a later setlocale call may overwrite the text its result points
    // to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale changes nothing, so the skip has nothing to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale on this system";
    for (const SplitNumberRow& row : splitNumberRows()) {
        SCOPED_TRACE(row.name);
        // "1.5e1" shows the difference: a reader that follows the locale would stop at the point
        // and give 1 instead of 15. EXPECT goes on after a failure, so the old locale is still
        // restored below.
        EXPECT_EQ(splitNumberOf(row.text), row.value);
    }
    std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
