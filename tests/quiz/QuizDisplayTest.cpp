// The changing parts of the quiz screen: statistics values at their places,
// question and answer rows in their clips, the click bands of the rows, and
// the scroll control with its looks, ends and speed bands.

#include "QuizWorld.h"

#include "base/PaddedNumber.h"
#include "quiz/QuizDisplay.h"
#include "quiz/QuizRules.h"

#include <gtest/gtest.h>

namespace {

// Gives the canvas a colour that the drawing under test does not use, so a pixel still blue
// afterwards was never touched. That is how the tests find the exact edges of a cell or clip. The
// fill style and foreground stay changed on return, so the code drawn next has to set its own.
void paintCanvas(Canvas& canvas, Colour colour)
{
    canvas.setFill(FillStyle::Solid);
    canvas.setForeground(colour);
    canvas.filledRectangle(0, 0, 637, 419);
}

}  // namespace

TEST(QuizDisplay, RowAtFollowsTheClickBands)
{
    struct Row {
        const char* name;
        int y;
        int row;
    };
    // The bands are not equally tall: row 1 covers 33 pixels, the others 32. A plain division
    // therefore fails: (163 - 131) / 33 gives 0 where row 1 is wanted, and (195 - 131) / 32 gives
    // 2 where it is still row 1.
    const Row rows[] = {
        {"top of row 0", 131, 0},    {"bottom of row 0", 162, 0}, {"top of row 1", 163, 1},
        {"bottom of row 1", 195, 1}, {"top of row 2", 196, 2},    {"bottom of row 2", 227, 2},
        {"top of row 3", 228, 3},    {"bottom of row 3", 259, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rowAt(row.y), row.row);
    }
}

TEST(QuizDisplay, StatisticsValuesStandAtTheirPlaces)
{
    QuizWorld w;
    w.load(numberedRecords(5));
    w.quiz.directionOption = 0;  // goal 10
    w.quiz.doneCount = 7;
    w.quiz.notMasteredCount = 3;
    w.quiz.missTotal = 12;
    paintCanvas(w.canvas, Palette::Blue);

    refreshQuizDisplay(w.app);

    struct Row {
        const char* name;
        int x;
        int y;
        std::string text;
    };
    // Five records asked in both directions make a goal of 10, and 10 - 7 done leaves 3 to do. The
    // 3 on the line below comes from notMasteredCount and only happens to be equal.
    const Row rows[] = {
        {"Anzahl Fragen", 196, 40, PaddedNumber(10, 5, 0)},
        {"Davon erledigt", 350, 40, PaddedNumber(7, 5, 0)},
        {"Noch zu erledigen", 521, 40, PaddedNumber(3, 5, 0)},
        {"Nicht beherrschte Begriffe", 280, 60, PaddedNumber(3, 5, 0)},
        {"Fehlversuche", 505, 60, PaddedNumber(12, 6, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto drawn = w.services.lastTextAt(row.x, row.y);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->text, row.text);
        EXPECT_EQ(drawn->foreground, Palette::Black);
        EXPECT_EQ(drawn->background, Palette::LightGrey);
        // The value's cell starts exactly at its place.
        EXPECT_EQ(w.canvas.pixel(row.x, row.y), Palette::LightGrey);
        EXPECT_EQ(w.canvas.pixel(row.x - 1, row.y), Palette::Blue);
        EXPECT_EQ(w.canvas.pixel(row.x, row.y - 1), Palette::Blue);
    }
    EXPECT_EQ(w.services.journal().back(), "pause:4");
}

TEST(QuizDisplay, GoalCountsOneDirectionWhenTheDirectionIsFixed)
{
    QuizWorld w;
    w.load(numberedRecords(5));
    // A fixed direction asks each record once, so the goal is 5 instead of 10 and 5 - 2 leaves 3.
    w.quiz.directionOption = 1;
    w.quiz.doneCount = 2;
    refreshQuizDisplay(w.app);
    EXPECT_EQ(w.services.lastTextAt(196, 40)->text, PaddedNumber(5, 5, 0));
    EXPECT_EQ(w.services.lastTextAt(521, 40)->text, PaddedNumber(3, 5, 0));
}

TEST(QuizDisplay, QuestionAndRowsAreWipedWithBlanksInsideTheirClips)
{
    QuizWorld w;
    w.load(numberedRecords(5));
    w.quiz.shownView = 1;
    w.quiz.questionPos = 2;
    w.quiz.topRow = 3;
    paintCanvas(w.canvas, Palette::Blue);

    refreshQuizDisplay(w.app);

    const auto question = w.services.lastTextAt(100, 92);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text, QuizWorld::shown("Wort002"));
    EXPECT_EQ(question->foreground, Palette::Black);
    EXPECT_EQ(question->background, Palette::White);
    EXPECT_EQ(w.canvas.pixel(615, 95), Palette::White) << "blanks reach the clip edge";
    EXPECT_EQ(w.canvas.pixel(616, 95), Palette::Blue) << "and stop there";

    // View 1 is asked, so the rows come from view 2, starting at top row 3. The fourth row would
    // be position 6 of 5: it is still drawn, as blanks, because skipping it would leave old text
    // standing.
    const char* expected[] = {"word003", "word004", "word005", ""};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int y = 138 + 33 * i;
        const auto row = w.services.lastTextAt(100, y);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text, QuizWorld::shown(expected[i]));
        EXPECT_EQ(row->background, Palette::LightGrey);
        EXPECT_EQ(w.canvas.pixel(614, y + 2), Palette::LightGrey);
        EXPECT_EQ(w.canvas.pixel(615, y + 2), Palette::Blue);
    }
}

TEST(QuizDisplay, AShorterTextLeavesNoTailOfALongerOne)
{
    QuizWorld w;
    const std::string longText(120, 'W');
    w.load({{longText, longText}, {"", ""}});
    w.quiz.shownView = 1;
    // Counts black pixels with both ends of each range included. Background colours do not count,
    // so a wiped row gives 0 whether its ground is white or grey.
    auto inkRightOf = [&](int x, int y1, int y2, int clipX2) {
        int ink = 0;
        for (int y = y1; y <= y2; ++y)
            for (int px = x; px <= clipX2; ++px) ink += w.canvas.pixel(px, y) == Palette::Black ? 1 : 0;
        return ink;
    };
    struct Row {
        const char* name;
        int y;
        int clipX2;
    };
    const Row rows[] = {{"question", 92, 615}, {"first answer row", 138, 614}};

    w.quiz.questionPos = 2;  // the long texts sort after the empty ones
    w.quiz.topRow = 2;
    refreshQuizDisplay(w.app);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Guards the second half of the test: if the long text had never reached the right edge,
        // finding no ink there after the short text would prove nothing.
        ASSERT_GT(inkRightOf(560, row.y, row.y + 12, row.clipX2), 0) << "the long text reaches the clip edge";
    }

    w.quiz.questionPos = 1;
    w.quiz.topRow = 1;
    refreshQuizDisplay(w.app);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(inkRightOf(100, row.y, row.y + 12, row.clipX2), 0);
    }
}

TEST(QuizDisplay, QuestionBoxBeforeTheFirstQuestion)
{
    QuizWorld w;
    w.load(numberedRecords(5));
    refreshQuizDisplay(w.app);
    EXPECT_EQ(w.services.lastTextAt(100, 92)->text, QuizWorld::shown("Beginn des Abfragen mit Button <Neustart>"));
    // The refresh writes the corrected top row back into the quiz state, so a drawing call changes
    // what later scrolling starts from.
    EXPECT_EQ(w.quiz.topRow, 1) << "a top row of 0 becomes 1";
    EXPECT_EQ(w.services.lastTextAt(100, 138)->text, QuizWorld::shown("word001"));
}

TEST(QuizDisplay, ScrollControlLooks)
{
    struct Row {
        const char* name;
        bool pressed;
        Colour grip;
    };
    const Row rows[] = {{"raised", false, Palette::DarkRed}, {"pressed", true, Palette::White}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QuizWorld w;
        paintCanvas(w.canvas, Palette::Blue);
        // Starts from the opposite state, so the check below passes only if drawing the control
        // also records its new look.
        w.quiz.scrollPressed = !row.pressed;
        drawScrollControl(w.app, row.pressed);
        EXPECT_EQ(w.quiz.scrollPressed, row.pressed);
        for (const int y : {205, 209, 213, 215, 225, 228, 231, 236}) {
            SCOPED_TRACE(y);
            EXPECT_EQ(w.canvas.pixel(50, y), row.grip);
        }
        // The grip's strokes stop short of the middle and of the control's sides.
        EXPECT_NE(w.canvas.pixel(50, 220), row.grip);
        EXPECT_NE(w.canvas.pixel(55, 215), row.grip);
        EXPECT_NE(w.canvas.pixel(46, 215), row.grip);
        // The pen width is shared canvas state; a wider pen left behind would thicken whatever is
        // drawn next.
        EXPECT_EQ(w.canvas.penWidth(), 1);
    }
}

namespace {

// One held press on the scroll control, run as the quiz screen runs it: take
// the press event, read the buttons, wait a tick, then scroll from the
// pointer position. Every pause inside is sampled.
struct ScrollRun {
    struct Sample {
        int ticks;
        int topRow;
        bool pressed;
        Colour grip;
    };
    std::vector<Sample> samples;
    long elapsedMs = 0;
    int rowDraws = 0;
};

// Queues the press, any pointer moves and the release before scrolling starts, because
// scrollAnswerTable returns only when the scroll is over. The hold has to outlast the expected run
// wherever a test means to show that something other than the release ended it.
ScrollRun holdScrollControl(QuizWorld& w, int x, int y, long holdMs,
                            const std::vector<std::pair<long, std::pair<int, int>>>& moves = {})
{
    w.services.after(0).press(x, y);
    for (const auto& [afterMs, point] : moves) w.services.after(afterMs).moveTo(point.first, point.second);
    w.services.after(holdMs).release();
    EXPECT_NE(w.services.waitEvent().pressed, 0);
    EXPECT_NE(w.services.mouseButtons(), 0);
    // This tick passes before the clock is read, so elapsedMs starts one tick after the press and
    // a release at 1000 ms is met at 1000 - kTickMs.
    w.services.pause(1);

    ScrollRun run;
    // The hook holds references to the local run and to w, so it must be removed before this
    // function returns; a later pause would otherwise write into a dead object.
    w.services.onPause = [&](int ticks) {
        run.samples.push_back({ticks, w.quiz.topRow, w.quiz.scrollPressed, w.canvas.pixel(50, 215)});
    };
    // Forgets the texts of earlier drawing, which would otherwise be counted as scroll steps.
    w.services.clearTextsDrawn();
    const long start = w.services.nowMs();
    scrollAnswerTable(w.app, w.services.mouseX(), w.services.mouseY());
    run.elapsedMs = w.services.nowMs() - start;
    w.services.onPause = nullptr;
    for (const auto& text : w.services.textsDrawn()) run.rowDraws += (text.x == 100 && text.y == 138) ? 1 : 0;
    return run;
}

}  // namespace

TEST(QuizScroll, FewerThanFourRecordsNeverMove)
{
    // One height on each side of the middle at 220: 190 scrolls up and 250 scrolls down, so both
    // ends of the list are tried.
    for (const int y : {190, 250}) {
        SCOPED_TRACE(y);
        QuizWorld w;
        w.load(numberedRecords(3));
        w.quiz.topRow = 1;
        drawScrollControl(w.app, false);
        const ScrollRun run = holdScrollControl(w, 50, y, 5000);
        EXPECT_EQ(w.quiz.topRow, 1);
        EXPECT_EQ(run.rowDraws, 1) << "one step, then the end";
        EXPECT_FALSE(w.quiz.scrollPressed);
        EXPECT_EQ(w.services.lastTextAt(100, 237)->text, QuizWorld::shown("")) << "row below the last record";
        EXPECT_EQ(w.services.lastTextAt(100, 204)->text, QuizWorld::shown("word003"));
    }
}

TEST(QuizScroll, ExactlyFourRecordsHaveBothEndsAtOne)
{
    for (const int y : {190, 250}) {
        SCOPED_TRACE(y);
        QuizWorld w;
        // Four rows are visible, so the last top row is the record count less 3. Here 4 - 3 = 1,
        // which is also the first, and either direction ends after one redraw.
        w.load(numberedRecords(4));
        w.quiz.topRow = 1;
        drawScrollControl(w.app, false);
        const ScrollRun run = holdScrollControl(w, 50, y, 5000);
        EXPECT_EQ(w.quiz.topRow, 1);
        EXPECT_EQ(run.rowDraws, 1);
        EXPECT_FALSE(w.quiz.scrollPressed);
        EXPECT_EQ(w.services.lastTextAt(100, 237)->text, QuizWorld::shown("word004"));
    }
}

TEST(QuizScroll, HoldingMovesOneRowPerStepToTheEndAndRaisesTheControl)
{
    struct Row {
        const char* name;
        int startTop;
        int y;
        int endTop;
        int step;
    };
    // With 20 records the last top row is 20 - 3 = 17, so the way from one end to the other takes
    // 16 steps.
    const Row rows[] = {{"down to the last record", 1, 250, 17, 1}, {"up to the first record", 17, 190, 1, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QuizWorld w;
        w.load(numberedRecords(20));
        w.quiz.topRow = static_cast<std::int16_t>(row.startTop);
        drawScrollControl(w.app, false);
        const ScrollRun run = holdScrollControl(w, 50, row.y, 20000);

        EXPECT_EQ(w.quiz.topRow, row.endTop);
        EXPECT_EQ(run.rowDraws, 16);
        ASSERT_EQ(run.samples.size(), 16u) << "one tick per step in the outer band";
        for (std::size_t i = 0; i < run.samples.size(); ++i) {
            SCOPED_TRACE(i);
            const bool last = i + 1 == run.samples.size();
            // The list moves before it waits: going down from 1, the first pause already sees 2
            // and the sixteenth sees 17. The control is likewise raised before the last pause,
            // although the button is still held.
            EXPECT_EQ(run.samples[i].topRow, row.startTop + row.step * static_cast<int>(i + 1));
            EXPECT_EQ(run.samples[i].pressed, !last) << "pressed while moving, raised at the end";
            EXPECT_EQ(run.samples[i].grip, last ? Palette::DarkRed : Palette::White);
        }
        EXPECT_FALSE(w.quiz.scrollPressed);
        EXPECT_EQ(w.canvas.pixel(50, 215), Palette::DarkRed);
        // The bottom row is three below the top one: 17 + 3 shows word020 and 1 + 3 shows word004.
        const char* lastRow = row.step > 0 ? "word020" : "word004";
        EXPECT_EQ(w.services.lastTextAt(100, 237)->text, QuizWorld::shown(lastRow));
    }
}

TEST(QuizScroll, SpeedBandsSlowTheListNearTheMiddle)
{
    struct Row {
        const char* name;
        int y;
        int ticksPerStep;
    };
    // The wait grows as the pointer nears the middle at 220, alike on both sides: 258 and 182 are
    // both 38 pixels away and do not wait at all, while 226, only 6 away, costs 6 ticks a step.
    const Row rows[] = {
        {"beside the down arrow", 258, 0},
        {"band 1 low", 252, 1},
        {"band 2 low", 248, 2},
        {"band 3 low", 243, 3},
        {"band 4 low", 238, 4},
        {"band 5 low", 233, 5},
        {"band 6 low", 226, 6},
        {"beside the up arrow", 182, 0},
        {"band 1 high", 187, 1},
        {"band 2 high", 192, 2},
        {"band 3 high", 197, 3},
        {"band 4 high", 202, 4},
        {"band 5 high", 207, 5},
        {"band 6 high", 212, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QuizWorld w;
        w.load(numberedRecords(20));
        // Starts at the end opposite to the direction of travel, so each case makes the full 16
        // steps. The slowest band needs 16 * 6 = 96 ticks, which the hold must outlast.
        w.quiz.topRow = row.y > 220 ? 1 : 17;
        const ScrollRun run = holdScrollControl(w, 50, row.y, 20000);
        EXPECT_EQ(w.quiz.topRow, row.y > 220 ? 17 : 1);
        EXPECT_EQ(run.elapsedMs, 16L * row.ticksPerStep * kTickMs);
        // A slow step is made of single-tick pauses, not one long pause: 6 ticks appear as six
        // samples. With no wait there are no samples, and the elapsed time of 0 is the whole
        // check.
        for (const auto& sample : run.samples) EXPECT_EQ(sample.ticks, 1);
    }
}

TEST(QuizScroll, MiddleKeepsScrollingAliveWithoutMovingUntilRelease)
{
    QuizWorld w;
    w.load(numberedRecords(20));
    // Row 5 lies between the ends 1 and 17, so a move either way would show and reaching an end
    // cannot be what stops the scroll.
    w.quiz.topRow = 5;
    const ScrollRun run = holdScrollControl(w, 50, 220, 1000);
    EXPECT_EQ(w.quiz.topRow, 5);
    // Scrolling starts one tick after the press; the release is seen at the
    // end of the slow step in which it happens.
    const long releaseMs = 1000 - kTickMs;
    EXPECT_GE(run.elapsedMs, releaseMs);
    EXPECT_LT(run.elapsedMs, releaseMs + 6 * kTickMs);
    // Without a sample the loop below would pass while checking nothing.
    ASSERT_FALSE(run.samples.empty());
    for (const auto& sample : run.samples) {
        EXPECT_EQ(sample.topRow, 5);
        EXPECT_TRUE(sample.pressed);
    }
    EXPECT_FALSE(w.quiz.scrollPressed) << "raised after release";
    EXPECT_EQ(w.canvas.pixel(50, 215), Palette::DarkRed);
}

TEST(QuizScroll, LeavingTheControlStopsTheList)
{
    struct Row {
        const char* name;
        int x;
        int y;
    };
    // Each point leaves the control on one side only. None lies at the height of the middle, so a
    // list that went on following the pointer would move away from row 5: up for 179, down for 230
    // and 261.
    const Row rows[] = {
        {"left of it", 14, 230}, {"right of it", 85, 230}, {"above it", 50, 179}, {"below it", 50, 261}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QuizWorld w;
        w.load(numberedRecords(20));
        w.quiz.topRow = 5;
        // The press begins at 220, where the list stands still, and the button stays down for
        // 20000 ms, so an end soon after 500 ms can come only from the pointer leaving.
        const ScrollRun run = holdScrollControl(w, 50, 220, 20000, {{500, {row.x, row.y}}});
        // The move is seen at the next reading of the pointer, at most one
        // slow step later; the step after it waits at most one slow step more.
        EXPECT_LE(run.elapsedMs, 500 + 2 * 6 * kTickMs);
        EXPECT_EQ(w.quiz.topRow, 5) << "the step after the move still takes the old height";
        EXPECT_FALSE(w.quiz.scrollPressed);
    }
}
