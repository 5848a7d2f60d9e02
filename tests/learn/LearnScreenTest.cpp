/*
 * Drives the learn mode with scripted input and checks the card it shows, the position and
 * direction it keeps in the App, and the mode it leaves for. A test fills the store, sets the
 * starting state and queues clicks before running the screen. Where the screen is meant to go on,
 * runUntilScriptEnds stops it once the input is used up; tests of leaving or ending call
 * runLearnMode directly. A later run in the same test continues from the state the earlier one
 * left in the App.
 */
#include "learn/LearnScreen.h"

#include "LearnFixtures.h"
#include "TestApp.h"
#include "base/ErrorTrap.h"
#include "core/App.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A place to click, kept as one value so that the test tables can list whole click sequences.
struct Point {
    int x;
    int y;
};
constexpr Point kLoad{50, 57};
constexpr Point kOverview{50, 82};
constexpr Point kDirection{50, 107};
constexpr Point kPrevious{50, 142};
constexpr Point kNext{50, 167};
constexpr Point kRandom{50, 202};
// This button belongs to the overview screen, so a click here only means "back" after kOverview
// has opened that screen.
constexpr Point kOverviewBack{50, 262};

void clickAll(ScriptedServices& s, const std::vector<Point>& points)
{
    for (const Point& p : points) s.click(p.x, p.y);
}

std::string term(const ScriptedServices& s)
{
    return shownAt(s, 100, 47);
}
std::string partner(const ScriptedServices& s)
{
    return shownAt(s, 100, 100);
}

}  // namespace

// Positions count from 1. Stepping past an end stays at that end and beeps, while random jumps do
// not beep.
TEST(LearnScreen, SteppingAndRandomJumps)
{
    struct Row {
        const char* name;
        int records;
        std::vector<Point> clicks;
        std::vector<int> random;
        int position;
        int beeps;
    };
    // Without records the two ends lie crosswise: next stops at the record count, 0, and previous
    // at 1, each with a beep. In the last row the two zeros are drawn and rejected, and the third
    // draw, 5, becomes the position.
    const Row rows[] = {
        {"no file: next goes to 0", 0, {kNext}, {}, 0, 1},
        {"no file: previous after next goes back to 1", 0, {kNext, kPrevious}, {}, 1, 2},
        {"no file: random changes nothing", 0, {kRandom}, {}, 1, 0},
        {"one record: random keeps the position", 1, {kRandom}, {}, 1, 0},
        {"previous on the first record", 3, {kPrevious}, {}, 1, 1},
        {"next up to the last record and once more", 3, {kNext, kNext, kNext}, {}, 3, 1},
        {"random draws from 0..count until above 0", 5, {kRandom}, {0, 0, 5}, 5, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        putRecords(t.app, numberedRecords(row.records));
        for (int value : row.random) t.services.scriptRandom({value});
        clickAll(t.services, row.clicks);
        t.runUntilScriptEnds(runLearnMode);

        EXPECT_EQ(t.app.learnPos, row.position);
        EXPECT_EQ(t.services.beeps(), row.beeps);
        EXPECT_EQ(t.app.activeMode, 2);
        // A position outside 1 to the record count, such as 0 or 1 in an empty store, must show an
        // empty term. Otherwise position 5 is element 4 of the list, "Wort005".
        const std::string expected =
            row.position >= 1 && row.position <= row.records
                ? numberedRecords(row.records)[static_cast<std::size_t>(row.position - 1)].first
                : std::string();
        EXPECT_EQ(term(t.services), expected);
    }
}

TEST(LearnScreen, EmptyStoreShowsAnEmptyCard)
{
    TestApp t;
    t.runUntilScriptEnds(runLearnMode);

    EXPECT_EQ(t.app.learnPos, 1);
    EXPECT_EQ(term(t.services), "");
    EXPECT_EQ(partner(t.services), "");
    // The empty name stands between two pairs of blanks, which makes four in a row.
    EXPECT_EQ(shownAt(t.services, 100, 200), std::string("Aktuell geladene Datei:    mit 0 Datensätzen."));
}

// The position counts in the order of the field asked, so turning has to look up the same record
// in the other order. Record 3 holds Wort003 and word010 and is third by field 1 but tenth by
// field 2: the position goes from 3 to 10 and back.
TEST(LearnScreen, TurningTwiceReturnsToTheSameRecordAndPosition)
{
    TestApp t;
    putRecords(t.app, crossedRecords());
    t.app.learnPos = 3;
    t.services.click(kDirection.x, kDirection.y);
    t.runUntilScriptEnds(runLearnMode);

    EXPECT_EQ(t.app.learnDirection, LearnDirection::Field2);
    EXPECT_EQ(t.app.learnPos, 10);
    EXPECT_EQ(term(t.services), "word010");
    EXPECT_EQ(partner(t.services), "Wort003");
    // The field names change places together with the texts.
    EXPECT_EQ(shownAt(t.services, 100, 25), "Englisch");
    EXPECT_EQ(shownAt(t.services, 100, 125), "Deutsch");

    t.services.click(kDirection.x, kDirection.y);
    t.runUntilScriptEnds(runLearnMode);
    EXPECT_EQ(t.app.learnDirection, LearnDirection::Field1);
    EXPECT_EQ(t.app.learnPos, 3);
    EXPECT_EQ(term(t.services), "Wort003");
    EXPECT_EQ(partner(t.services), "word010");
}

TEST(LearnScreen, ClicksOnBordersAndGapsOnlyRedrawTheCard)
{
    const Point points[] = {{50, 45}, {15, 100}, {84, 100}, {50, 125}, {9, 297}, {200, 297}, {300, 150}};
    for (const Point& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        TestApp t;
        putRecords(t.app, numberedRecords(3));
        // The middle one of three records lets a mistaken step in either direction show up as a
        // changed position.
        t.app.learnPos = 2;
        t.services.click(p.x, p.y);
        t.runUntilScriptEnds(runLearnMode);

        EXPECT_EQ(t.app.learnPos, 2);
        EXPECT_EQ(t.app.activeMode, 2);
        EXPECT_EQ(t.services.beeps(), 0);
        EXPECT_TRUE(t.services.alerts().empty());
        EXPECT_TRUE(t.services.fileSelectorCalls().empty());
        int cardDrawings = 0;
        // The term is drawn at this point once for each drawing of the card, so counting these
        // texts counts the drawings.
        for (const DrawnText& text : t.services.textsDrawn()) cardDrawings += text.x == 100 && text.y == 47;
        EXPECT_EQ(cardDrawings, 2) << "once when the screen is built, once after the click";
    }
}

TEST(LearnScreen, ModeButtonsLeaveWithTheNextMode)
{
    struct Row {
        const char* name;
        Point point;
        int mode;
    };
    const Row rows[] = {
        {"Datei abfragen", {100, 297}, 1}, {"Datei editieren", {100, 327}, 3}, {"Zurück", {100, 372}, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        // The mode buttons end runLearnMode, so one press is enough and the call returns by itself
        // with the next mode in activeMode.
        t.services.press(row.point.x, row.point.y);
        runLearnMode(t.app);

        EXPECT_EQ(t.app.activeMode, row.mode);
        // Leaving the mode gives up the saved screen picture; a run that merely ends with its
        // script still holds it, as the overview test below checks.
        EXPECT_FALSE(t.app.screenSnapshot);
        EXPECT_EQ(t.canvas().pixel(row.point.x, row.point.y - 8), Palette::Red) << "left in the pressed look";
    }
}

TEST(LearnScreen, OverviewAndBackRebuildsTheScreenWithTheSameCard)
{
    TestApp t;
    putRecords(t.app, crossedRecords());
    // Tenth by field 2 is record 3, so the card reads word010. Both position and direction have to
    // survive the visit to the overview.
    t.app.learnPos = 10;
    t.app.learnDirection = LearnDirection::Field2;
    t.services.click(kOverview.x, kOverview.y);
    t.services.click(kOverviewBack.x, kOverviewBack.y);
    t.runUntilScriptEnds(runLearnMode);

    EXPECT_EQ(t.app.learnPos, 10);
    EXPECT_EQ(t.app.learnDirection, LearnDirection::Field2);
    EXPECT_EQ(term(t.services), "word010");
    EXPECT_EQ(t.app.emblem.emblemX, 580);
    const Canvas& c = t.canvas();
    // Exactly one of these two neighbouring pixels is green, so the background is a pattern here;
    // an area in one colour would count 0 or 2.
    EXPECT_EQ(countPixels(c, 300, 300, 301, 300, Palette::Green), 1)
        << "the learn background where the list box was";
    EXPECT_EQ(c.pixel(200, 399), Palette::Green) << "the background covers the overview's panel";
    EXPECT_TRUE(t.app.screenSnapshot);
}

TEST(LearnScreen, LoadingBringsThePositionIntoTheNewFile)
{
    struct Row {
        const char* name;
        int recordsBefore;
        int positionBefore;
        int recordsLoaded;
        bool cancel;
        int position;
        std::string fileName;
    };
    // A position beyond the new file moves to its last record, 20 to 7, but never below 1, even
    // for an empty file. Cancelling keeps the old file and position.
    const Row rows[] = {
        {"smaller file", 25, 20, 7, false, 7, "kurz.LQO"},
        {"position still inside", 25, 4, 7, false, 4, "kurz.LQO"},
        {"empty file", 25, 20, 0, false, 1, "kurz.LQO"},
        {"cancelled", 25, 20, 7, true, 20, "basis.LQO"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        TempDir dir;
        putRecords(t.app, numberedRecords(row.recordsBefore));
        t.app.learnPos = row.positionBefore;
        const std::string path =
            dir.write("kurz.LQO", learnFileBytes("Deutsch", "Englisch", numberedRecords(row.recordsLoaded)));
        t.services.answerFileSelector(row.cancel ? "" : path);
        t.services.click(kLoad.x, kLoad.y);
        t.runUntilScriptEnds(runLearnMode);

        EXPECT_EQ(t.app.learnPos, row.position);
        EXPECT_EQ(t.app.store.currentFileName, row.fileName);
        // Read after the run, so the cancelled row is checked against the 25 records still loaded
        // and expects Wort020.
        const int count = t.app.store.recordCount;
        EXPECT_EQ(shownAt(t.services, 100, 200), std::string("Aktuell geladene Datei:  ") + row.fileName +
                                                     "  mit " + std::to_string(count) +
                                                     std::string(" Datensätzen."));
        const std::string expected =
            row.position <= count ? numberedRecords(count)[static_cast<std::size_t>(row.position - 1)].first : "";
        EXPECT_EQ(term(t.services), expected);
    }
}

TEST(LearnScreen, CardColoursAndWipedTails)
{
    TestApp t;
    putRecords(
        t.app,
        {{"Donaudampfschifffahrtsgesellschaftskapitaenswitwenrentenversicherungsanstalt", "x"}, {"Zug", "train"}},
        "eine-sehr-lange-vokabeldatei-fuer-die-schule.LQO");
    // Opening draws the long first term and this click draws "Zug" over it, so the new drawing has
    // to wipe the tail.
    t.services.click(kNext.x, kNext.y);
    t.runUntilScriptEnds(runLearnMode);

    const auto termText = t.services.lastTextAt(100, 47);
    ASSERT_TRUE(termText);
    EXPECT_EQ(termText->foreground, Palette::Black);
    EXPECT_EQ(termText->background, Palette::White);
    const auto partnerText = t.services.lastTextAt(100, 100);
    EXPECT_EQ(partnerText->foreground, Palette::DarkRed);
    EXPECT_EQ(partnerText->background, Palette::LightGrey);
    EXPECT_EQ(t.services.lastTextAt(100, 25)->font, t.app.smallFont);
    EXPECT_EQ(t.services.lastTextAt(100, 200)->font, t.app.textFont);

    Canvas& c = t.canvas();
    // The widths below are right only with the card's own font selected.
    c.selectFont(t.app.textFont);
    EXPECT_GT(countPixels(c, 100, 47, 100 + c.textWidth("Zug"), 59, Palette::Black), 0) << "the term is drawn";
    // The check starts two pixels beyond the measured end of "Zug" and runs to x 614, the last
    // column before the one tested as white frame area.
    EXPECT_EQ(countPixels(c, 102 + c.textWidth("Zug"), 47, 614, 59, Palette::Black), 0)
        << "nothing of the long term is left";
    EXPECT_EQ(c.pixel(615, 47), Palette::White) << "the clip keeps the blanks off the box frame";
    EXPECT_GT(countPixels(c, 100, 100, 100 + c.textWidth("train"), 112, Palette::DarkRed), 0);

    const std::string fileLine = shownAt(t.services, 100, 200);
    EXPECT_NE(fileLine.find("…"), std::string::npos) << "the long name is shortened";
    // The snapshot holds the screen without the file line. Each pixel from x 580 on must equal it,
    // which shows that the shortened line ends before the emblem. Its pixels lie row by row, hence
    // y * width + x.
    const ImageHandle& before = t.app.screenSnapshot;
    for (int y = 200; y <= 212; ++y)
        for (int x = 580; x <= 614; ++x)
            ASSERT_EQ(c.pixel(x, y), before->pixels[static_cast<std::size_t>(y * before->width + x)])
                << "the file line stays off the emblem at " << x << ", " << y;
}

TEST(LearnScreen, FileNameThatFitsBeforeTheEmblemIsShownInFull)
{
    TestApp t;
    putRecords(t.app, numberedRecords(127), "GRUNDWORTSCHATZ.LQO");
    t.runUntilScriptEnds(runLearnMode);

    const std::string fileLine = shownAt(t.services, 100, 200);
    EXPECT_EQ(fileLine, std::string("Aktuell geladene Datei:  GRUNDWORTSCHATZ.LQO  mit 127 Datensätzen."));
    Canvas& c = t.canvas();
    c.selectFont(t.app.textFont);
    // 580 is the emblem's left edge, the same x that the overview test expects in emblemX.
    EXPECT_LT(100 + c.textWidth(fileLine), 580) << "the whole line stands left of the emblem";
}

TEST(LearnScreen, CloseRequestAsksBeforeEnding)
{
    TestApp t;
    t.services.closeRequest();
    // The first answer keeps the mode running, so the second request can be asked and answered;
    // only that one ends the program.
    t.services.answerAlerts({2});  // "Nein": the screen goes on
    t.services.closeRequest();
    t.services.answerAlerts({1});  // "Ja"
    EXPECT_THROW(runLearnMode(t.app), ProgramExit);
    // Stops the test before alerts()[0] is read from a list that may be empty.
    ASSERT_EQ(t.services.alerts().size(), 2u);
    EXPECT_EQ(t.services.alerts()[0].message, "Programm beenden ?");
}
