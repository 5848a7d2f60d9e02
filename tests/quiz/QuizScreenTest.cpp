// Journeys over the quiz screen: a whole run, input that changes nothing,
// options, mode buttons, printing and the status line.

#include "QuizScreenPoints.h"

#include "base/PaddedNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A whole run: load through the file selector, a new run, a wrong and a right
// answer, every term mastered, then a concentrated file that holds nothing.
TEST(QuizScreen, JourneyFromLoadingToAnEmptyConcentratedFile)
{
    TestApp t;
    TempDir dir;
    const std::string path = dir.write("basis.LQO", learnFileBytes("Deutsch", "Englisch", numberedRecords(3)));
    // The selector's answer is queued ahead of the click that opens the selector.
    t.services.answerFileSelector(path);
    click(t, kLoad);
    // Coin 1 shows field 1; q 2 asks "Wort002", answered by "word002" in row 1.
    t.services.scriptRandom({1, 2});
    click(t, kRestart);
    click(t, answerRow(0));  // "word001": wrong
    click(t, answerRow(0));  // wrong again: the help strip follows the second miss
    // Plays all the queued input and comes back with the app's state intact, so the second half of
    // the journey can queue more and enter the quiz again.
    t.runUntilScriptEnds(runQuizMode);

    EXPECT_EQ(rtrim(textAt(t, 100, 20)),
              std::string("Aktuell geladene Datei:  basis.LQO  mit       3 Datensätzen."));
    EXPECT_EQ(rtrim(textAt(t, 100, 92)), "Wort002");
    // One error tone for each of the two wrong clicks.
    ASSERT_EQ(t.services.tones().size(), 2u);
    EXPECT_EQ(t.services.tones()[0].frequency, 700);
    EXPECT_TRUE(emblemStartled(t));
    // The strip is off the canvas by the time the run ends, so its text is searched for in the log
    // of everything drawn, by place, wording and colours.
    bool helpShown = false;
    for (const DrawnText& text : t.services.textsDrawn())
        helpShown |= text.x == 100 && text.y == 130 && rtrim(text.text) == "word002" &&
                     text.foreground == Palette::Yellow && text.background == Palette::Black;
    EXPECT_TRUE(helpShown) << "the right answer in the help strip";
    EXPECT_EQ(t.canvas().pixel(300, 140), Palette::LightGrey) << "the strip is gone again";
    // Both wrong clicks hit "word001" while "Wort002" was asked. Each adds a miss to both records,
    // which makes 4 misses spread over 2 records.
    EXPECT_EQ(textAt(t, 505, 60), PaddedNumber(4, 6, 0)) << "Fehlversuche";
    EXPECT_EQ(textAt(t, 280, 60), PaddedNumber(2, 5, 0)) << "Nicht beherrschte Begriffe";

    // Every record both ways without a miss: a fresh run of six right answers.
    t.services.scriptRandom({1, 1, 1, 2, 1, 3, 0, 1, 0, 2, 0, 3, 1, 1});
    click(t, kRestart);
    for (int row : {0, 1, 2, 0, 1, 2}) click(t, answerRow(row));
    // Names the file to write. The new run has no misses, so no record qualifies and the file
    // holds none.
    t.services.answerFileSelector(dir.path("basis.LQC"));
    click(t, kConcentrate);
    // The concentrated file has replaced the loaded one and is empty, so this restart brings the
    // request to load a file first.
    click(t, kRestart);
    t.runUntilScriptEnds(runQuizMode);

    EXPECT_FALSE(emblemStartled(t));
    EXPECT_EQ(textAt(t, 350, 40), PaddedNumber(0, 5, 0)) << "the new run after the concentrated file";
    // Guards both the index and back() below.
    ASSERT_GE(t.services.alerts().size(), 2u);
    EXPECT_EQ(t.services.alerts()[0].message, "Bravo: Alle Begriffe der Datei wurden beherrscht!");
    EXPECT_EQ(t.services.alerts().back().message, "Bitte erst eine Datei laden !");
    EXPECT_EQ(t.app.store.recordCount, 0);
    EXPECT_EQ(t.services.fileSelectorCalls().back(), "basis.LQC|");
    // recordsOf skips the first 18 lines, so the file may have its header and still count as
    // empty.
    EXPECT_TRUE(recordsOf(dir.read("basis.LQC")).empty());
    EXPECT_EQ(t.app.store.currentFileName, "basis.LQC");
}

// Runs each input from the same prepared state and compares the result with a run whose only input
// is a mouse move. Pixels show that the picture is the same, and the number of drawn texts shows
// that it was not simply painted again.
TEST(QuizScreen, InputThatChangesNothing)
{
    struct Row {
        const char* name;
        void (*script)(TestApp&);
        // True where the screen is painted anew with the same content; the number of drawn texts
        // then differs from the baseline and is not compared.
        bool redraws;
        int alerts;
    };
    const Row rows[] = {
        {"the line y 45 between Drucken and Laden", [](TestApp& t) { t.services.click(50, 45); }, false, 0},
        {"the current help option", [](TestApp& t) { click(t, kHelpAfter2); }, false, 0},
        {"the current direction option", [](TestApp& t) { click(t, kDirectionRandom); }, false, 0},
        {"the panel outside every area", [](TestApp& t) { t.services.click(300, 270 - 5); }, false, 0},
        {"a redraw request", [](TestApp& t) { t.services.redraw(); }, true, 0},
        {"a close request declined",
         [](TestApp& t) {
             // The answer is queued first, because the close request raises the alert that takes
             // it.
             t.services.answerAlerts({2});
             t.services.closeRequest();
         },
         false, 1},
    };
    // Values other than those of a fresh run, so that an unwanted restart would show in the
    // question, the total or the record's misses.
    auto prepare = [](TestApp& t) {
        fillStore(t.app, 6);
        t.app.quiz.questionPos = 3;
        t.app.quiz.missTotal = 4;
        t.app.store.record(2).missCount = 4;
    };
    TestApp baseline;
    prepare(baseline);
    baseline.services.moveTo(300, 300);
    baseline.runUntilScriptEnds(runQuizMode);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        prepare(t);
        row.script(t);
        t.runUntilScriptEnds(runQuizMode);
        // Covers the whole drawing area of 638 by 420 pixels.
        EXPECT_EQ(pixels(t.canvas(), 0, 0, 637, 419), pixels(baseline.canvas(), 0, 0, 637, 419));
        EXPECT_EQ(t.services.alerts().size(), static_cast<std::size_t>(row.alerts));
        EXPECT_TRUE(t.services.fileSelectorCalls().empty());
        EXPECT_TRUE(t.services.documents().empty());
        EXPECT_EQ(t.app.quiz.missTotal, 4);
        EXPECT_EQ(t.app.quiz.questionPos, 3);
        EXPECT_EQ(t.app.store.record(2).missCount, 4);
        if (!row.redraws) {
            EXPECT_EQ(t.services.textsDrawn().size(), baseline.services.textsDrawn().size());
        }
    }
}

// Both options are clicked from the same running quiz: the help option leaves question and misses
// alone, while a new direction throws them away and draws a question.
TEST(QuizScreen, HelpOptionChangesNothingElseDirectionStartsNewRun)
{
    TestApp t;
    fillStore(t.app, 6);
    t.app.quiz.questionPos = 3;
    t.app.quiz.missTotal = 4;
    t.app.store.record(2).missCount = 4;
    click(t, kNoHelp);
    t.runUntilScriptEnds(runQuizMode);
    EXPECT_EQ(t.app.quiz.helpAfter, 0);
    EXPECT_EQ(t.app.quiz.questionPos, 3);
    EXPECT_EQ(t.app.quiz.missTotal, 4);
    EXPECT_EQ(t.app.store.record(2).missCount, 4);

    // The direction change takes a coin although the direction is fixed. Coin 1 would show field
    // 1, yet the question comes from view 2, and 5 is its position.
    t.services.scriptRandom({1, 5});
    click(t, kDirection1);
    t.runUntilScriptEnds(runQuizMode);
    EXPECT_EQ(t.app.quiz.directionOption, 1);
    EXPECT_EQ(t.app.quiz.shownView, 2) << "direction 1 shows the field-2 text";
    EXPECT_EQ(t.app.quiz.questionPos, 5);
    EXPECT_EQ(t.app.quiz.missTotal, 0);
    EXPECT_EQ(t.app.store.record(2).missCount, 0);
    EXPECT_EQ(rtrim(textAt(t, 100, 92)), "word005");
    // Six records asked both ways would make a goal of 12; one direction makes 6.
    EXPECT_EQ(textAt(t, 196, 40), PaddedNumber(6, 5, 0)) << "the goal is one direction now";
}

// Plays the same three clicks with each button value. The restart asks "Wort002", row 0 is
// "word001" and so costs two misses, and the last click leaves for mode 2.
TEST(QuizScreen, EveryMouseButtonActsAlike)
{
    struct Row {
        const char* name;
        int buttons;
    };
    for (const Row& row : {Row{"left", 1}, Row{"right", 2}, Row{"middle", 4}}) {
        SCOPED_TRACE(row.name);
        TestApp t;
        fillStore(t.app, 4);
        t.services.scriptRandom({1, 2});
        click(t, kRestart, row.buttons);
        click(t, answerRow(0), row.buttons);
        click(t, kLearn, row.buttons);
        // Called directly, since the click on the mode button ends the quiz by itself and the
        // script does not have to run dry.
        runQuizMode(t.app);
        EXPECT_EQ(t.app.activeMode, 2);
        EXPECT_EQ(t.app.quiz.questionPos, 2);
        EXPECT_EQ(t.app.quiz.missTotal, 2);
    }
}

// No file is loaded here, so leaving has to work with an empty store too.
TEST(QuizScreen, ModeButtonsLeaveAndReleaseTheSnapshot)
{
    struct Row {
        const char* name;
        Point button;
        int mode;
    };
    const Row rows[] = {{"Datei lernen", kLearn, 2}, {"Datei editieren", kEdit, 3}, {"back", kBack, 0}};
    for (const Row& row : rows) {
        TestApp t;
        click(t, row.button);
        runQuizMode(t.app);
        EXPECT_EQ(t.app.activeMode, row.mode) << row.name;
        // The quiz must not keep its saved screen image after it has returned.
        EXPECT_FALSE(t.app.screenSnapshot) << row.name;
    }
}

// Question, statistics, options and the emblem are there again after a visit
// to another mode: the screen looks as it did when it was left.
TEST(QuizScreen, ComingBackKeepsQuestionStatisticsAndOptions)
{
    TestApp t;
    fillStore(t.app, 6);
    // Help after 2 attempts is the setting at the start, so choosing 1 makes a lost option visible
    // on return.
    click(t, kHelpAfter1);
    t.services.scriptRandom({1, 4});
    click(t, kRestart);
    // Position 4 is asked and row 1 holds position 2, so this is wrong: two misses and the
    // startled emblem are there to be kept.
    click(t, answerRow(1));
    // The pointer ends at the same spot in both visits, so the two pictures are taken alike.
    t.services.moveTo(300, 300);
    t.runUntilScriptEnds(runQuizMode);
    const auto before = pixels(t.canvas(), 0, 0, 637, 419);
    const std::string question = textAt(t, 100, 92);

    click(t, kLearn);
    runQuizMode(t.app);
    ASSERT_EQ(t.app.activeMode, 2);
    // Without this the texts of the first visit would still be in the log and could satisfy the
    // checks below.
    t.services.clearTextsDrawn();
    t.services.moveTo(300, 300);
    t.runUntilScriptEnds(runQuizMode);

    EXPECT_EQ(pixels(t.canvas(), 0, 0, 637, 419), before);
    EXPECT_EQ(textAt(t, 100, 92), question);
    EXPECT_EQ(textAt(t, 505, 60), PaddedNumber(2, 6, 0));
    EXPECT_TRUE(emblemStartled(t));
    // Entering the quiz sets the mode back to 1 after the visit to mode 2.
    EXPECT_EQ(t.app.activeMode, 1);
}

TEST(QuizScreen, PrintAndOverviewButtons)
{
    TestApp t;
    fillStore(t.app, 3);
    // The answers for the alert and the printer dialog are queued before the click on print that
    // uses them.
    t.services.answerAlerts({1});
    t.services.answerPrinterDialog(true);
    click(t, kPrint);
    click(t, kOverview);
    t.services.click(50, 262);  // "Zurück" of the overview; nothing on the quiz screen
    t.runUntilScriptEnds(runQuizMode);
    ASSERT_EQ(t.services.documents().size(), 1u);
    EXPECT_EQ(t.services.documents()[0].name, "basis.LQO");
    // The overview's file line stands at (100,18), the quiz's status line at
    // (100,20): the quiz screen was built again after the overview.
    const auto& texts = t.services.textsDrawn();
    // Gives the index of the last text drawn at a place, or -1 for none. The log is in drawing
    // order, so comparing two indexes tells which screen was drawn later.
    auto lastIndexAt = [&](int x, int y) {
        int found = -1;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].x == x && texts[i].y == y) found = static_cast<int>(i);
        }
        return found;
    };
    EXPECT_GE(lastIndexAt(100, 18), 0) << "the overview was shown";
    EXPECT_GT(lastIndexAt(100, 20), lastIndexAt(100, 18));
    EXPECT_EQ(t.canvas().pixel(300, 140), Palette::LightGrey) << "the answer table, not the overview's list";
    EXPECT_EQ(t.app.activeMode, 1);
}

TEST(QuizScreen, LongFileNameStaysClearOfTheEmblem)
{
    struct Row {
        const char* name;
        std::string fileName;
        bool shortened;
    };
    const Row rows[] = {{"twelve characters", "GRUNDWORT.LQ", false},
                        {"long", "eine-sehr-lange-vokabeldatei-fuer-die-schule.LQO", true}};
    // A run with an empty file name gives the picture of the emblem and its surroundings that no
    // name may alter.
    TestApp reference;
    fillStore(reference.app, 3, "");
    reference.services.moveTo(300, 300);
    reference.runUntilScriptEnds(runQuizMode);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        fillStore(t.app, 3, row.fileName);
        t.services.moveTo(300, 300);
        t.runUntilScriptEnds(runQuizMode);
        const std::string line = rtrim(textAt(t, 100, 20));
        // The two checks go together: a shortened name has the ellipsis and is not found whole,
        // and a name that fits is the other way round. The record count after it stays in both
        // cases.
        EXPECT_EQ(line.find("…") != std::string::npos, row.shortened);
        EXPECT_EQ(line.find(row.fileName) != std::string::npos, !row.shortened);
        EXPECT_NE(line.find(std::string("  mit       3 Datensätzen.")), std::string::npos);
        // Widths depend on the selected font, and drawing the screen may have left another one
        // selected.
        t.canvas().selectFont(t.app.textFont);
        // The line starts at x 100 and the emblem's box at 580.
        EXPECT_LT(100 + t.canvas().textWidth(line), 580);
        EXPECT_EQ(pixels(t.canvas(), 578, 10, 627, 70), pixels(reference.canvas(), 578, 10, 627, 70))
            << "the emblem and the panel beside it are untouched";
    }
}

// The line owns x 100..574: a name that fits there is shown whole, and a
// shorter line drawn later leaves nothing of the longer one behind.
TEST(QuizScreen, StatusLineUsesItsWholeWidthAndClearsItsTail)
{
    TestApp t;
    // The three-digit count and the 19-character name make a line that is long but still fits.
    fillStore(t.app, 127, "GRUNDWORTSCHATZ.LQO");
    t.services.moveTo(300, 300);
    t.runUntilScriptEnds(runQuizMode);
    const std::string line = rtrim(textAt(t, 100, 20));
    EXPECT_NE(line.find("GRUNDWORTSCHATZ.LQO"), std::string::npos) << line;
    t.canvas().selectFont(t.app.textFont);
    ASSERT_LE(100 + t.canvas().textWidth(line), 575);

    t.app.store.currentFileName = "A.LQO";
    // Drawn straight over the longer line on the same canvas, with no screen build in between that
    // could wipe it.
    drawQuizStatusLine(t.app);
    const std::string shorter = rtrim(textAt(t, 100, 20));
    t.canvas().selectFont(t.app.textFont);
    // rtrim has removed the trailing blanks, so the width ends at the last visible character, and
    // everything from there to x 574 has to be background.
    const int end = 100 + t.canvas().textWidth(shorter);
    const int height = t.canvas().lineHeight();
    for (int y = 20; y < 20 + height; ++y)
        for (int x = end + 1; x <= 574; ++x)
            ASSERT_EQ(t.canvas().pixel(x, y), Palette::LightGrey) << "left over at " << x << "," << y;
}
