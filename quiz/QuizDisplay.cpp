#include "quiz/QuizDisplay.h"

#include "base/PaddedNumber.h"
#include "core/App.h"
#include "core/ScreenKit.h"
#include "quiz/DueQuestions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kMessageStartHint = 86;

constexpr int kRefreshPauseTicks = 4;

struct StatisticPlace {
    int x;
    int y;
    int width;
};
constexpr StatisticPlace kGoalPlace{196, 40, 5};
constexpr StatisticPlace kDonePlace{350, 40, 5};
constexpr StatisticPlace kOpenPlace{521, 40, 5};
constexpr StatisticPlace kNotMasteredPlace{280, 60, 5};
constexpr StatisticPlace kMissPlace{505, 60, 6};

constexpr int kQuestionX = 100, kQuestionY = 92;
constexpr int kRowX = 100, kFirstRowY = 138, kRowStep = 33, kRows = 4;

// The scroll control and its grip: eight short strokes, symmetric about the
// middle of the control, thicker towards the middle.
constexpr int kControlX1 = 15, kControlX2 = 84, kControlY1 = 180, kControlY2 = 260;
struct GripStroke {
    int penWidth;
    int fromX;
    int toX;
    int upperY;
    int lowerY;
};
constexpr std::array<GripStroke, 4> kGrip = {{
    {4, 49, 52, 205, 236},
    {3, 48, 52, 209, 231},
    {2, 48, 53, 213, 228},
    {1, 47, 54, 215, 225},
}};
constexpr int kArrowX = 50, kArrowDownY = 255, kArrowUpY = 185;

// A step of the list waits one tick for every band that holds the pointer
// (bounds not included): near the middle six ticks, near the arrows none, so
// the list runs faster the nearer to an arrow the pointer is held.
struct SpeedBand {
    int low;
    int high;
};
constexpr std::array<SpeedBand, 6> kSpeedBands = {{
    {185, 255},
    {190, 250},
    {195, 245},
    {200, 240},
    {205, 235},
    {210, 230},
}};
// Between these heights the list does not move.
constexpr int kStillFrom = 216, kStillTo = 224;

int answerView(const App& app)
{
    return app.quiz.shownView == 2 ? 1 : 2;
}
int shownView(const App& app)
{
    return app.quiz.shownView == 2 ? 2 : 1;
}

std::string withWipeBlanks(const std::string& text)
{
    return text + std::string(static_cast<std::size_t>(kWipeBlanks), ' ');
}

// The text at a view position; positions beyond the tables hold nothing.
std::string viewText(const App& app, int view, int position)
{
    if (position < 0 || position > kMaxRecords) return {};
    return app.store.view(view)[position].text;
}

void drawStatistic(Canvas& c, const StatisticPlace& place, long value)
{
    c.drawText(place.x, place.y, PaddedNumber(value, place.width, 0));
}

// The labels of a statistics line, which stand apart by runs of blanks.
std::vector<std::string> labelsOf(const std::string& line)
{
    std::vector<std::string> labels;
    std::string current;
    std::size_t blanks = 0;
    for (const char c : line) {
        if (c == ' ') {
            ++blanks;
            continue;
        }
        if (blanks >= 2 && !current.empty()) {
            labels.push_back(current);
            current.clear();
        } else if (blanks > 0 && !current.empty()) {
            current.append(blanks, ' ');
        }
        blanks = 0;
        current += c;
    }
    if (!current.empty()) labels.push_back(current);
    return labels;
}

// Each counter reads as its label with its value, from the label's start to
// the value's end.
void describeStatistics(App& app, int goal)
{
    const QuizState& quiz = app.quiz;
    const std::vector<std::string> upper = labelsOf(app.message(80));
    const std::vector<std::string> lower = labelsOf(app.message(82));
    struct Counter {
        const std::vector<std::string>& labels;
        std::size_t label;
        int x1;
        StatisticPlace place;
        long value;
    };
    const std::array counters = {
        Counter{upper, 0, 100, kGoalPlace, goal},
        Counter{upper, 1, 235, kDonePlace, quiz.doneCount},
        Counter{upper, 2, 395, kOpenPlace, goal - quiz.doneCount},
        Counter{lower, 0, 100, kNotMasteredPlace, quiz.notMasteredCount},
        Counter{lower, 1, 420, kMissPlace, quiz.missTotal},
    };
    for (const Counter& counter : counters) {
        if (counter.label >= counter.labels.size()) continue;
        const int y = counter.place.y;
        app.services.elements().text(counter.x1, counter.place.x + 6 * counter.place.width, y, y + 12,
                                     counter.labels[counter.label] + " " + std::to_string(counter.value));
    }
}

void drawStatistics(App& app)
{
    Canvas& c = app.canvas;
    const QuizState& quiz = app.quiz;
    const int goal = quizGoal(app);
    c.setForeground(Palette::Black);
    c.setBackground(Palette::LightGrey);
    drawStatistic(c, kGoalPlace, goal);
    drawStatistic(c, kDonePlace, quiz.doneCount);
    drawStatistic(c, kOpenPlace, goal - quiz.doneCount);
    drawStatistic(c, kNotMasteredPlace, quiz.notMasteredCount);
    drawStatistic(c, kMissPlace, quiz.missTotal);
    describeStatistics(app, goal);
}

void drawQuestion(App& app)
{
    Canvas& c = app.canvas;
    const int q = app.quiz.questionPos;
    c.setClip(99, 80, 517, 120);
    c.setForeground(Palette::Black);
    c.setBackground(Palette::White);
    const std::string text = q == 0 ? app.message(kMessageStartHint) : viewText(app, shownView(app), q);
    c.drawText(kQuestionX, kQuestionY, withWipeBlanks(text));
    c.clearClip();
    app.services.elements().text(90, 617, 80, 120, text);
}

// The rows on show are the items of the answer list; the focus row is
// focused when it is among them.
void describeAnswerRows(App& app)
{
    ScreenElements& elements = app.services.elements();
    const int list = elements.firstList();
    if (list < 0) return;
    const int view = answerView(app);
    const int top = app.quiz.topRow;
    std::vector<ScreenElement> items;
    for (int i = 0; i < kRows && top + i <= app.store.recordCount; ++i) {
        const int y1 = kFirstRowBandY + kRowBandPitch * i;
        ScreenElement item;
        item.name = viewText(app, view, top + i);
        item.x1 = kTableX1;
        item.x2 = kTableX2;
        item.y1 = y1;
        item.y2 = y1 + kRowBandPitch - 2;
        items.push_back(item);
    }
    elements.listItems(list, items);
    const int focus = app.quiz.answerFocus - top;
    elements.setListFocus(list, app.quiz.answerFocus > 0 && focus >= 0 && focus < kRows ? focus : -1);
}

void drawGrip(Canvas& c)
{
    for (const GripStroke& stroke : kGrip) {
        c.setPenWidth(stroke.penWidth);
        for (const int y : {stroke.upperY, stroke.lowerY}) {
            c.plot(stroke.fromX, y);
            c.drawTo(stroke.toX, y);
        }
    }
    c.setPenWidth(1);
}

bool atEnd(int topRow, int n)
{
    return topRow == 1 || topRow == n - 3;
}

// One scroll step: the list moves by one row towards the arrow the pointer is
// nearer to, but never past an end.
void stepTopRow(QuizState& quiz, int y, int n)
{
    int top = quiz.topRow;
    if (y < kStillFrom) --top;
    if (y > kStillTo) ++top;
    // The last record is the lowest that can come into view, in the last row.
    if (top > n - 3) top = n - 3;
    if (top <= 0) top = 1;
    quiz.topRow = static_cast<std::int16_t>(top);
}

void waitForSpeedBands(App& app, int y)
{
    for (const SpeedBand& band : kSpeedBands)
        if (band.low < y && y < band.high) app.services.pause(1);
}

}  // namespace

void refreshQuizDisplay(App& app)
{
    Canvas& c = app.canvas;
    c.selectFont(app.textFont);
    c.setBackgroundMode(BackgroundMode::Opaque);
    drawStatistics(app);
    drawQuestion(app);
    drawAnswerRows(app);
    app.services.pause(kRefreshPauseTicks);
}

void drawAnswerRows(App& app)
{
    Canvas& c = app.canvas;
    c.selectFont(app.textFont);
    c.setBackgroundMode(BackgroundMode::Opaque);
    c.setClip(90, 20, 525, 260);
    c.setForeground(Palette::Black);
    c.setBackground(Palette::LightGrey);
    if (app.quiz.topRow <= 0) app.quiz.topRow = 1;
    const int view = answerView(app);
    for (int i = 0; i < kRows; ++i)
        c.drawText(kRowX, kFirstRowY + kRowStep * i, withWipeBlanks(viewText(app, view, app.quiz.topRow + i)));
    c.clearClip();
    describeAnswerRows(app);
}

void focusAnswerRow(App& app, int position)
{
    const int n = app.store.recordCount;
    if (n <= 0) return;
    position = std::clamp(position, 1, n);
    app.quiz.answerFocus = position;
    const int top = app.quiz.topRow;
    if (position < top) {
        moveAnswerTable(app, position - top);
    } else if (position > top + kRows - 1) {
        moveAnswerTable(app, position - (top + kRows - 1));
    } else {
        describeAnswerRows(app);
    }
    ScreenElements& elements = app.services.elements();
    elements.setFocus(elements.firstList());
    app.services.showKeyboardFocus();
}

void drawScrollControl(App& app, bool pressed)
{
    Canvas& c = app.canvas;
    if (pressed) {
        drawButtonPressed(app, kControlX1, kControlX2, kControlY1, kControlY2, "");
        c.setForeground(Palette::White);
        c.setBackground(Palette::Red);
    } else {
        drawButton(app, kControlX1, kControlX2, kControlY1, kControlY2, "");
        c.setForeground(Palette::DarkRed);
        c.setBackground(Palette::LightGrey);
    }
    drawGrip(c);
    c.setFill(FillStyle::Solid);
    drawArrowDown(c, kArrowX, kArrowDownY);
    drawArrowUp(c, kArrowX, kArrowUpY);
    app.quiz.scrollPressed = pressed;
}

int rowAt(int y)
{
    if (y <= 162) return 0;
    if (y <= 195) return 1;
    if (y <= 227) return 2;
    return 3;
}

void moveAnswerTable(App& app, int rows)
{
    const int n = app.store.recordCount;
    // The last record is the lowest that can come into view, in the last row.
    const int top = std::max(1, std::min(app.quiz.topRow + rows, n - 3));
    app.quiz.topRow = static_cast<std::int16_t>(top);
    drawAnswerRows(app);
}

// The mouse is read directly, not from queued events: no event is taken
// while the button is held.
void scrollAnswerTable(App& app, int x, int y)
{
    QuizState& quiz = app.quiz;
    ScreenServices& services = app.services;
    const int n = app.store.recordCount;
    for (;;) {
        stepTopRow(quiz, y, n);
        // The control looks pressed only while the list can move.
        if (atEnd(quiz.topRow, n)) {
            if (quiz.scrollPressed) drawScrollControl(app, false);
        } else if (!quiz.scrollPressed) {
            drawScrollControl(app, true);
        }
        drawAnswerRows(app);

        x = services.mouseX();
        y = services.mouseY();
        waitForSpeedBands(app, y);

        if (services.mouseButtons() == 0) break;
        if (x < kControlX1 || x > kControlX2 || y < kControlY1 || y > kControlY2) break;
        if (atEnd(quiz.topRow, n)) break;
    }
    if (quiz.scrollPressed) drawScrollControl(app, false);
}

int quizGoal(const App& app)
{
    if (app.quiz.dueOnly) return dueQuizGoal(app);
    const int n = app.store.recordCount;
    return app.quiz.directionOption == 0 ? 2 * n : n;
}
