/*
 * Drives the overview list of the loaded file through scripted clicks and checks what it leaves in
 * the App, on the canvas and among the drawn texts. A test first fills the store and sets
 * overviewTop or overviewOrder, then queues its input, and then runs the screen; one test calls
 * drawOverviewList directly instead. Rows are read back by the position at which their text was
 * drawn, so the expectations depend on the exact layout of the list.
 */
#include "learn/FileOverview.h"

#include "LearnFixtures.h"
#include "TestApp.h"
#include "base/ErrorTrap.h"
#include "core/App.h"

#include <gtest/gtest.h>

namespace {

constexpr int kScrollDownX = 50, kScrollDownY = 172;
constexpr int kBackX = 50, kBackY = 262;

// Rows count from 1 and are 36 pixels apart, each with two lines of text: row 1 has its upper line
// at 43 and its lower one at 59, row 10 at 367 and 383.
int upperY(int row)
{
    return 36 * row + 7;
}
int lowerY(int row)
{
    return 36 * row + 23;
}

}  // namespace

TEST(FileOverview, ScrollingStopsAtTheLastTenEntriesWithABeep)
{
    TestApp t;
    putRecords(t.app, numberedRecords(25));
    // overviewTop is the number of entries above the first row. With 25 records and ten rows its
    // highest value is 15, so the first click still scrolls and the second one only beeps.
    t.app.overviewTop = 14;
    t.services.click(kScrollDownX, kScrollDownY);  // to entries 16..25
    t.services.click(kScrollDownX, kScrollDownY);  // one too far
    t.runUntilScriptEnds(runFileOverview);

    EXPECT_EQ(t.app.overviewTop, 15);
    EXPECT_EQ(t.services.beeps(), 1);
    // In file order the number is padded with two blanks for each missing digit: 16 gets two, 5
    // gets four and 123 none.
    EXPECT_EQ(shownAt(t.services, 95, upperY(1)), "  16  Wort016");
    EXPECT_EQ(shownAt(t.services, 95, upperY(10)), "  25  Wort025");
    EXPECT_EQ(shownAt(t.services, 95, lowerY(10)), "        word025");
}

TEST(FileOverview, ShortFilesBeepAtEveryDrawingAndShowBlankRows)
{
    struct Row {
        const char* name;
        int records;
        const char* fileName;
    };
    const Row rows[] = {{"seven records", 7, "basis.LQO"}, {"no file", 0, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        putRecords(t.app, numberedRecords(row.records), row.fileName);
        // This offset is out of range for both files, as fewer than ten records allow no
        // scrolling; the drawing has to bring it back to 0.
        t.app.overviewTop = 3;
        t.services.click(kScrollDownX, kScrollDownY);
        t.services.redraw();
        t.runUntilScriptEnds(runFileOverview);

        EXPECT_EQ(t.services.beeps(), 3) << "opening, the scroll click and the redraw each draw the list once";
        EXPECT_EQ(t.app.overviewTop, 0);
        for (int i = 1; i <= 10; ++i) {
            const bool blank = i > row.records;
            // A row counts as blank if its text has no character other than a blank. With seven
            // records this must hold for rows 8 to 10 and for no row before them.
            EXPECT_EQ(t.services.lastTextAt(95, upperY(i))->text.find_first_not_of(' ') == std::string::npos,
                      blank)
                << "row " << i;
            if (blank) {
                // An empty row is still drawn, as 250 blanks, and not skipped.
                EXPECT_EQ(t.services.lastTextAt(95, lowerY(i))->text, blanks(250)) << "row " << i;
            }
        }
        EXPECT_EQ(shownAt(t.services, 100, 18), std::string("Aktuell geladene Datei:  ") + row.fileName +
                                                    "  mit " + std::to_string(row.records) +
                                                    std::string(" Datensätzen."));
    }
}

TEST(FileOverview, RowsInEachOrder)
{
    struct Row {
        const char* name;
        OverviewOrder order;
        int records;
        int top;
        int row;
        std::string upper;
        std::string lower;
    };
    // The row shows entry top + row: 113 + 10 gives record 123. In the crossed records the third
    // entry by field 1 is Wort003 with word010, and the third by field 2 is word003, which belongs
    // to Wort010. The sorted views carry no number and indent the partner by six blanks.
    const Row rows[] = {
        {"file order, one digit", OverviewOrder::FileOrder, 123, 4, 1, "    5  Wort005", "        word005"},
        {"file order, three digits", OverviewOrder::FileOrder, 123, 113, 10, "123  Wort123", "        word123"},
        {"field 1 leads", OverviewOrder::Field1, 12, 2, 1, "Wort003", "      word010"},
        {"field 2 leads", OverviewOrder::Field2, 12, 2, 1, "      Wort010", "word003"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        // The record count picks the data: a row with 12 records gets the crossed pairs, any other
        // count the plain numbered ones.
        putRecords(t.app, row.records == 12 ? crossedRecords() : numberedRecords(row.records));
        t.app.overviewOrder = row.order;
        t.app.overviewTop = row.top;
        drawOverviewList(t.app);

        const auto upper = t.services.lastTextAt(95, upperY(row.row));
        ASSERT_TRUE(upper);
        // The whole text is compared here, with its 180 trailing blanks, which shownAt would cut
        // off.
        EXPECT_EQ(upper->text, row.upper + blanks(180));
        EXPECT_EQ(t.services.lastTextAt(95, lowerY(row.row))->text, row.lower + blanks(180));
        EXPECT_EQ(upper->foreground, Palette::Black);
        EXPECT_EQ(upper->background, Palette::White);
        EXPECT_EQ(t.services.beeps(), 0);
    }
}

TEST(FileOverview, OrderButtonsSwitchTheOrderAndKeepTheScrollPosition)
{
    struct Row {
        const char* name;
        OverviewOrder before;
        int y;
        OverviewOrder after;
    };
    // The border rows start from the order that neither neighbouring button stands for. A hit on
    // either of them would therefore change the order and fail the row.
    const Row rows[] = {
        {"field 1 to field 2", OverviewOrder::Field1, 387, OverviewOrder::Field2},
        {"field 2 to file order", OverviewOrder::Field2, 337, OverviewOrder::FileOrder},
        {"border between Orginal and Feld 1", OverviewOrder::Field2, 350, OverviewOrder::Field2},
        {"border between Feld 1 and Feld 2", OverviewOrder::FileOrder, 375, OverviewOrder::FileOrder},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        putRecords(t.app, crossedRecords());
        t.app.overviewOrder = row.before;
        // Twelve records in ten rows allow an offset of at most 2, so this position is valid in
        // every order and must stay.
        t.app.overviewTop = 2;
        t.services.click(50, row.y);
        t.runUntilScriptEnds(runFileOverview);

        EXPECT_EQ(t.app.overviewOrder, row.after);
        EXPECT_EQ(t.app.overviewTop, 2);
    }
}

TEST(FileOverview, PressedOrderButtonAndListBoxPixels)
{
    TestApp t;
    putRecords(t.app, crossedRecords());
    // Starting with Feld 1 as the current order makes its grey pixel below prove that the button
    // was raised again.
    t.app.overviewOrder = OverviewOrder::Field1;
    t.services.click(50, 387);
    t.runUntilScriptEnds(runFileOverview);

    const Canvas& c = t.canvas();
    EXPECT_EQ(c.pixel(20, 388), Palette::Red) << "Feld 2 pressed";
    EXPECT_EQ(c.pixel(20, 363), Palette::LightGrey) << "Feld 1 raised again";
    EXPECT_EQ(c.pixel(90, 200), Palette::Black) << "list box frame";
    EXPECT_EQ(c.pixel(615, 200), Palette::White) << "list box interior, right of the clip";
}

TEST(FileOverview, LoadingShowsTheNewFileAndClampsTheList)
{
    TestApp t;
    TempDir dir;
    putRecords(t.app, numberedRecords(25), "eine-sehr-lange-vokabeldatei-fuer-die-schule.LQO");
    t.app.overviewTop = 15;
    // The selector's answer is set before the run, since the load click asks for it while the
    // screen is running.
    t.services.answerFileSelector(
        dir.write("kurz.LQO", learnFileBytes("Deutsch", "Englisch", numberedRecords(7))));
    t.services.click(50, 52);
    t.runUntilScriptEnds(runFileOverview);

    EXPECT_EQ(t.app.store.recordCount, 7);
    EXPECT_EQ(t.app.overviewTop, 0);
    EXPECT_EQ(shownAt(t.services, 100, 18), std::string("Aktuell geladene Datei:  kurz.LQO  mit 7 Datensätzen."));
    EXPECT_EQ(shownAt(t.services, 95, upperY(1)), "    1  Wort001");
    Canvas& c = t.canvas();
    // textWidth measures in the selected font, so the font of the file line has to be chosen
    // first.
    c.selectFont(t.app.textFont);
    // The drawn text ends in blanks. Cutting it to the length of the visible part gives the x
    // where the new line ends; any dark red pixel to the right of it would be left over from the
    // long name.
    const int end =
        100 + c.textWidth(t.services.lastTextAt(100, 18)->text.substr(0, shownAt(t.services, 100, 18).size()));
    EXPECT_EQ(countPixels(c, end + 1, 18, 617, 30, Palette::DarkRed), 0)
        << "the shorter line wiped the longer one";
}

TEST(FileOverview, BackReturnsToTheCaller)
{
    TestApp t;
    t.services.press(kBackX, kBackY);
    // The screen is called directly, without runUntilScriptEnds, so the return has to come from
    // the back button itself.
    runFileOverview(t.app);
    EXPECT_TRUE(t.services.scriptDone());
}

TEST(FileOverview, CloseRequestAsksBeforeEnding)
{
    TestApp t;
    t.services.closeRequest();
    // Answer 2 keeps the screen running, which is why a second close request can be handled;
    // answer 1 then ends it with ProgramExit. Two alerts show that both requests asked.
    t.services.answerAlerts({2});
    t.services.closeRequest();
    t.services.answerAlerts({1});
    EXPECT_THROW(runFileOverview(t.app), ProgramExit);
    EXPECT_EQ(t.services.alerts().size(), 2u);
}
