#include "quiz/QuizScreen.h"

#include "base/PaddedNumber.h"
#include "base/Utf8.h"
#include "core/App.h"
#include "core/LearnFile.h"
#include "core/PrintLearnFile.h"
#include "core/Progress.h"
#include "core/ScreenKit.h"
#include "core/ScreenLifecycle.h"
#include "learn/FileOverview.h"
#include "quiz/AnswerSearch.h"
#include "quiz/DueQuiz.h"
#include "quiz/QuizDisplay.h"
#include "quiz/QuizRules.h"
#include "store/TableFormat.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kStatusX = 100;
constexpr int kStatusY = 20;
// The status line ends a few pixels before the emblem's box, which starts at x 580.
constexpr int kStatusRight = 574;

// Hit areas are the drawn rectangles with exclusive bounds.
bool hits(const ScreenButton& b, int x, int y)
{
    return inside(x, y, b.x1, b.x2, b.y1, b.y2);
}

ScreenButton printButton(const App& app)
{
    return {15, 84, 20, 45, app.message(26)};
}
ScreenButton loadButton(const App& app)
{
    return {15, 84, 45, 70, app.message(28)};
}
ScreenButton concentrateButton(const App& app)
{
    return {15, 84, 70, 95, app.message(29)};
}
ScreenButton overviewButton(const App& app)
{
    return {15, 84, 95, 120, app.message(75)};
}
ScreenButton restartButton(const App& app)
{
    return {15, 84, 120, 145, app.message(83)};
}
ScreenButton learnButton(const App& app)
{
    return {9, 200, 285, 310, app.message(3)};
}
ScreenButton editButton(const App& app)
{
    return {9, 200, 315, 340, app.message(5)};
}
ScreenButton backButton(const App& app)
{
    return {9, 200, 360, 385, app.message(22)};
}

// The scroll control, as far as clicks reach it.
constexpr int kScrollX1 = 15, kScrollX2 = 84, kScrollY1 = 180, kScrollY2 = 260;
constexpr int kOptionX1 = 450, kOptionX2 = 627;
// The answer rows for the keys 1 to 4: the first row's band starts at y 131,
// each row is 33 pixels high.
constexpr int kFirstRowY = 131, kRowPitch = 33;
// Page Up and Page Down move the table by its four rows.
constexpr int kPageRows = 4;

struct OptionButton {
    int message;
    int y1;
    int y2;
    int value;
};
constexpr std::array<OptionButton, 3> kHelpOptions{{{17, 275, 297, 1}, {18, 297, 319, 2}, {85, 319, 341, 0}}};
constexpr std::array<OptionButton, 3> kDirectionOptions{{{20, 346, 368, 1}, {21, 368, 390, 2}, {19, 390, 412, 0}}};

void drawOptions(App& app, const std::array<OptionButton, 3>& options, int current)
{
    for (const OptionButton& o : options)
        drawButton(app, kOptionX1, kOptionX2, o.y1, o.y2, app.message(o.message));
    for (const OptionButton& o : options) {
        if (o.value == current) drawButtonPressed(app, kOptionX1, kOptionX2, o.y1, o.y2, app.message(o.message));
    }
}

// The option whose band holds y, or the current value when none does.
int optionAt(const std::array<OptionButton, 3>& options, int y, int current)
{
    for (const OptionButton& o : options) {
        if (o.y1 < y && y < o.y2) return o.value;
    }
    return current;
}

void drawQuestionBox(App& app)
{
    Canvas& c = app.canvas;
    c.setFill(FillStyle::WhiteFill);
    c.setForeground(Palette::Black);
    c.setPenWidth(3);
    c.filledRectangle(90, 80, 617, 120);
    c.setPenWidth(1);
    c.setFill(FillStyle::Solid);
}

void drawStatisticsLabels(App& app)
{
    Canvas& c = app.canvas;
    c.selectFont(app.textFont);
    c.setBackgroundMode(BackgroundMode::Opaque);
    c.setForeground(Palette::DarkRed);
    c.setBackground(Palette::LightGrey);
    c.drawText(100, 40, app.message(80));
    c.drawText(100, 60, app.message(82));
}

// Build steps 1 to 5: everything that stays, then the snapshot of it.
void buildQuizScreen(App& app)
{
    app.activeMode = 1;
    if (app.quiz.topRow == 0) app.quiz.topRow = 1;
    app.services.setCursorShape(CursorShape::Hourglass);
    keepWindowOnScreen(app);

    drawScreenBackground(app, Palette::Red);
    drawButton(app, 9, 627, 10, 270, "");
    for (const ScreenButton& b :
         {printButton(app), loadButton(app), concentrateButton(app), overviewButton(app), restartButton(app)})
        drawButton(app, b);
    // In reading order the table comes after the buttons left of it.
    app.services.elements().list(kTableX1, kTableX2, kTableY1, kTableY2, app.text(Text::AnswerTableName));
    drawScrollControl(app, false);
    drawQuestionBox(app);
    drawStatisticsLabels(app);
    drawHelpOptions(app);
    drawDirectionOptions(app);
    for (const ScreenButton& b : {learnButton(app), editButton(app), backButton(app)}) drawButton(app, b);
    drawQuizProgressCorner(app);

    app.emblem = kQuizEmblem;
    if (app.quiz.lastAnswerWrong) {
        drawEmblemStartled(app);
    } else {
        drawEmblemCalm(app);
    }

    checkSnapshotMemory(app);
    app.screenSnapshot = app.canvas.grabImage(0, 0, 637, 419);
}

// Build step 6, also where loading, a concentrated file and a repaint return to.
void drawStatusAndDisplay(App& app)
{
    drawQuizStatusLine(app);
    refreshQuizDisplay(app);
    drawDueField(app, kQuizCorner, true);
}

void repaintQuizScreen(App& app)
{
    putSnapshotBackDisabled(app);
    refreshQuizDisplay(app);
    drawStatusAndDisplay(app);
}

// Returns whether a file was chosen; the caller then shows its name and the
// display again, after the button has come up.
bool loadFile(App& app)
{
    loadLearnFile(app);
    if (app.store.chosenPath.empty()) return false;
    app.quiz.dueOnly = false;
    resetQuiz(app);
    refreshQuizDisplay(app);
    app.store.rebuildIndex();
    return true;
}

// A concentrated file needs both directions asked; returns whether the store
// now holds the concentrated set.
bool concentrate(App& app)
{
    if (app.quiz.directionOption != 0) {
        app.services.alertBox(2, app.message(87), 1, "   OK   ");
        return false;
    }
    writeConcentratedFile(app);
    return true;
}

// Changing the help option changes nothing else; changing the direction
// starts a new run. Clicking the current option draws nothing.
void handleOptions(App& app, int y)
{
    QuizState& quiz = app.quiz;
    const int help = optionAt(kHelpOptions, y, quiz.helpAfter);
    if (help != quiz.helpAfter) {
        quiz.helpAfter = static_cast<std::uint8_t>(help);
        drawHelpOptions(app);
    }
    const int direction = optionAt(kDirectionOptions, y, quiz.directionOption);
    if (direction == quiz.directionOption) return;
    quiz.directionOption = static_cast<std::uint8_t>(direction);
    drawDirectionOptions(app);
    resetQuiz(app);
    chooseQuestion(app);
    refreshQuizDisplay(app);
}

enum class QuizExit { Stay, Rebuild, Leave };

QuizExit leaveFor(App& app, const ScreenButton& button, int mode)
{
    pressButton(app, button, [&] {
        app.activeMode = mode;
        Canvas::releaseImage(app.screenSnapshot);
        return AfterPress::LeaveScreen;
    });
    return QuizExit::Leave;
}

// The hit areas in their order; the first that holds the click acts.
QuizExit handleClick(App& app, int x, int y)
{
    if (hits(printButton(app), x, y)) {
        pressButton(app, printButton(app), [&] { printLearnFile(app); });
    } else if (hits(loadButton(app), x, y)) {
        bool loaded = false;
        pressButton(app, loadButton(app), [&] { loaded = loadFile(app); });
        if (loaded) drawStatusAndDisplay(app);
    } else if (hits(concentrateButton(app), x, y)) {
        bool written = false;
        pressButton(app, concentrateButton(app), [&] { written = concentrate(app); });
        if (written) drawStatusAndDisplay(app);
    } else if (hits(overviewButton(app), x, y)) {
        pressButton(app, overviewButton(app), [&] {
            runFileOverview(app);
            Canvas::releaseImage(app.screenSnapshot);
            return AfterPress::LeaveScreen;
        });
        return QuizExit::Rebuild;
    } else if (hits(restartButton(app), x, y)) {
        pressButton(app, restartButton(app), [&] {
            app.quiz.dueOnly = false;
            resetQuiz(app);
            chooseQuestion(app);
        });
    } else if (hits(learnButton(app), x, y)) {
        return leaveFor(app, learnButton(app), 2);
    } else if (hits(editButton(app), x, y)) {
        return leaveFor(app, editButton(app), 3);
    } else if (hits(backButton(app), x, y)) {
        return leaveFor(app, backButton(app), 0);
    } else if (const CornerClick corner = clickQuizProgressCorner(app, x, y); corner != CornerClick::Missed) {
        if (corner == CornerClick::Rebuild) return QuizExit::Rebuild;
    } else if (inside(x, y, kTableX1, kTableX2, kTableY1, kTableY2)) {
        judgeAnswer(app, app.quiz.topRow + rowAt(y));
    } else if (inside(x, y, kScrollX1, kScrollX2, kScrollY1, kScrollY2)) {
        scrollAnswerTable(app, x, y);
    } else if (kOptionX1 < x && x < kOptionX2) {
        handleOptions(app, y);
    }
    return QuizExit::Stay;
}

// The place a key clicks: the answer keys a row of the table, Escape "Zurück".
std::optional<ClickPosition> keyClick(App& app, KeyCode key)
{
    switch (key) {
        case KeyCode::Digit1:
        case KeyCode::Digit2:
        case KeyCode::Digit3:
        case KeyCode::Digit4: {
            const int row = static_cast<int>(key) - static_cast<int>(KeyCode::Digit1);
            return ClickPosition{kTableX1 + 10, kFirstRowY + kRowPitch * row + kRowPitch / 2};
        }
        case KeyCode::Escape:
            return middleOf(backButton(app));
        default:
            return std::nullopt;
    }
}

// The rows a key or the wheel moves the answer table by; 0 when it does not.
int tableScrollRows(App& app, const Event& event)
{
    if (event.kind == EventKind::Wheel) {
        const int x = app.services.mouseX();
        const int y = app.services.mouseY();
        const bool overTable = inside(x, y, kTableX1, kTableX2, kTableY1, kTableY2);
        const bool overControl = inside(x, y, kScrollX1, kScrollX2, kScrollY1, kScrollY2);
        return overTable || overControl ? event.wheelSteps : 0;
    }
    return scrollRowsOf(event, kPageRows);
}

// The answer table's own keys: typing finds a row, Backspace starts a new
// search, and while the table has the keyboard the arrows and pages move its
// focus row. False for any other key.
bool answerTableKey(App& app, const Event& event, AnswerSearch& search)
{
    ScreenServices& s = app.services;
    switch (event.key) {
        case KeyCode::Character: {
            for (int i = 0; i < event.keyPresses; ++i) search.type(event.character, s.clockMs());
            const int position = firstAnswerStartingWith(app, search.typed());
            if (position == 0) {
                s.beep();
                return true;
            }
            focusAnswerRow(app, position);
            return true;
        }
        case KeyCode::Backspace:
            search.clear();
            return true;
        default:
            break;
    }
    const bool tableFocused =
        s.keyboardFocusShown() && s.elements().focus() == s.elements().firstList() && s.elements().focus() >= 0;
    const int rows = scrollRowsOf(event, kPageRows);
    if (!tableFocused || rows == 0) return false;
    const int from = app.quiz.answerFocus > 0 ? app.quiz.answerFocus : app.quiz.topRow - (rows > 0 ? 1 : -1);
    search.clear();
    focusAnswerRow(app, from + rows);
    return true;
}

// Only the scroll control steps with every click; a second click anywhere
// else would act on an answer, an option or a screen the person has not
// seen yet (the first click asked the next question).
bool stepsWithEveryClick(const ClickPosition& at)
{
    return inside(at.x, at.y, kScrollX1, kScrollX2, kScrollY1, kScrollY2);
}

QuizExit runQuizLoop(App& app)
{
    ClickPosition click;
    ViewInput view;
    AnswerSearch search;
    bool showArrow = true;
    for (;;) {
        if (showArrow) app.services.setCursorShape(CursorShape::Arrow);
        showArrow = false;
        const Event event = view.take(app, app.services.waitEvent());
        click.record(app, event);
        if (event.kind == EventKind::CloseRequest) confirmQuit(app);
        if (event.kind == EventKind::Redraw) {
            repaintQuizScreen(app);
            showArrow = true;
            continue;
        }
        if (event.kind == EventKind::Key && answerTableKey(app, event, search)) continue;
        if (const int rows = tableScrollRows(app, event); rows != 0) {
            moveAnswerTable(app, rows);
            continue;
        }
        ClickPosition at = click;
        if (event.kind == EventKind::Key) {
            const std::optional<ClickPosition> keyed = keyClick(app, event.key);
            // A held answer key answers once, however long it is held.
            if (!keyed || event.autoRepeat) continue;
            at = *keyed;
            app.services.pause(app.pauseTicks);
        } else if (!pressBeganAfterPause(app, event)) {
            continue;
        }
        if (event.doubleClick && !stepsWithEveryClick(at)) continue;
        const QuizExit exit = handleClick(app, at.x, at.y);
        if (exit != QuizExit::Stay) return exit;
        showArrow = true;
    }
}

}  // namespace

void runQuizMode(App& app)
{
    for (;;) {
        buildQuizScreen(app);
        drawStatusAndDisplay(app);
        if (runQuizLoop(app) == QuizExit::Leave) return;
    }
}

void drawQuizStatusLine(App& app)
{
    Canvas& c = app.canvas;
    c.selectFont(app.textFont);
    c.setBackgroundMode(BackgroundMode::Opaque);
    c.setForeground(Palette::DarkRed);
    c.setBackground(Palette::LightGrey);
    // The line owns kStatusX..kStatusRight: the name may use all of it, and
    // the area is cleared first, as blanks would not reach the end of a
    // longer line drawn before. The clip keeps everything off the emblem.
    const int width = kStatusRight - kStatusX + 1;
    const int height = c.lineHeight();
    const std::string line = fileStatusText(app, width, PaddedNumber(app.store.recordCount, 4, 0));
    c.setClip(kStatusX, kStatusY, width, height);
    c.setFill(FillStyle::Solid);
    c.setForeground(Palette::LightGrey);
    c.filledRectangle(kStatusX, kStatusY, kStatusRight, kStatusY + height - 1);
    c.setForeground(Palette::DarkRed);
    c.drawText(kStatusX, kStatusY, line);
    c.clearClip();
    app.services.elements().text(kStatusX, kStatusRight, kStatusY, kStatusY + height - 1, line);
}

void drawHelpOptions(App& app)
{
    drawOptions(app, kHelpOptions, app.quiz.helpAfter);
}
void drawDirectionOptions(App& app)
{
    drawOptions(app, kDirectionOptions, app.quiz.directionOption);
}
