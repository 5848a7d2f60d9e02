#include "app/MainLoop.h"

#include "base/ErrorTrap.h"
#include "core/App.h"
#include "core/ScreenKit.h"
#include "core/ScreenLifecycle.h"
#include "editor/EditScreen.h"
#include "learn/LearnScreen.h"
#include "quiz/QuizScreen.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// The emblem turns startled at this pass count and calm again when the
// counter wraps from kCycleEnd to -1 and on to 0: 25 calm passes, 16 startled.
constexpr int kStartledAt = 25;
constexpr int kCycleEnd = 40;

constexpr int kInfoRowPitch = 16;
constexpr int kInfoRowX = 40;
constexpr int kInfoRowY = 25;
// Enough blanks to wipe a whole row of the text field; the clip keeps them in.
constexpr std::size_t kInfoRowBlanks = 155;

ScreenButton learnButton(const App& app)
{
    return {20, 200, 255, 280, app.message(3)};
}
ScreenButton quizButton(const App& app)
{
    return {20, 200, 285, 310, app.message(4)};
}
ScreenButton editButton(const App& app)
{
    return {20, 200, 315, 340, app.message(5)};
}
ScreenButton endButton(const App& app)
{
    return {20, 200, 390, 415, app.message(6)};
}

// Hit areas, exclusive bounds. The button column reaches well right of the
// drawn buttons, to x 249.
bool inTextField(const ClickPosition& p)
{
    return inside(p.x, p.y, 20, 620, 10, 230);
}
bool inButtonColumn(const ClickPosition& p)
{
    return 20 < p.x && p.x < 250;
}
bool inRows(const ClickPosition& p, int y1, int y2)
{
    return y1 < p.y && p.y < y2;
}

using ModeEntry = void (*)(App&);

// Runs the mode activeMode asks for; false when it asks for the start screen.
bool runActiveMode(App& app)
{
    switch (app.activeMode) {
        case 1:
            runQuizMode(app);
            return true;
        case 2:
            runLearnMode(app);
            return true;
        case 3:
            runEditMode(app);
            return true;
        default:
            return false;
    }
}

// One step of the animation, after a tick's wait. Only the frame changes are
// drawn, so an idle start screen costs next to nothing between them.
void animateEmblem(App& app)
{
    ++app.animCounter;
    app.emblem.emblemBackground = Palette::White;
    if (app.animCounter == 0) drawEmblemCalm(app);
    if (app.animCounter == kStartledAt) drawEmblemStartled(app);
    if (app.animCounter >= kCycleEnd) app.animCounter = -1;
}

// A mode button and the mode it starts.
struct ModeButton {
    ScreenButton button;
    ModeEntry enter = nullptr;
};

// Which mode a click in the button column starts, if any.
std::optional<ModeButton> modeButtonAt(const ClickPosition& p, const App& app)
{
    if (inRows(p, 255, 280)) return ModeButton{learnButton(app), runLearnMode};
    if (inRows(p, 285, 310)) return ModeButton{quizButton(app), runQuizMode};
    if (inRows(p, 315, 340)) return ModeButton{editButton(app), runEditMode};
    return std::nullopt;
}

// The start screen's polling loop. Returns once a mode started from here has
// returned; the snapshot is released by then.
void runStartScreen(App& app, ClickPosition& click)
{
    for (;;) {
        app.services.pause(app.pauseTicks);
        // The screen's picture, put back after boxes, is taken once the screen
        // is on show, so the first frame does not wait for the copy; nothing
        // has drawn over the screen before this first wait ends.
        if (!app.screenSnapshot) app.screenSnapshot = app.canvas.grabImage(0, 0, 637, 419);
        animateEmblem(app);
        // Nothing here steps: a second click or a held key never acts twice.
        const Event event = withoutRepeats(app, app.services.pollEvent());
        click.record(app, event);
        if (event.kind == EventKind::CloseRequest) {
            confirmQuit(app);
            putSnapshotBack(app);
            continue;
        }
        if (event.kind == EventKind::Redraw) {
            putSnapshotBackDisabled(app);
        }
        if (event.kind == EventKind::Key && event.key == KeyCode::Escape) {
            pressButton(app, endButton(app), [&app] { confirmQuit(app); });
            continue;
        }
        if (!pressBeganAfterPause(app, event)) continue;

        if (inTextField(click)) {
            app.services.setCursorShape(CursorShape::Hourglass);
            showInfoBox(app, click);
            putSnapshotBack(app);
            continue;
        }
        if (!inButtonColumn(click)) continue;
        if (inRows(click, 390, 415)) {
            pressButton(app, endButton(app), [&app] { confirmQuit(app); });
            continue;
        }
        const std::optional<ModeButton> mode = modeButtonAt(click, app);
        if (!mode) continue;
        pressButton(app, mode->button, [&app, enter = mode->enter] {
            app.services.setCursorShape(CursorShape::Hourglass);
            Canvas::releaseImage(app.screenSnapshot);
            enter(app);
            return AfterPress::LeaveScreen;
        });
        return;
    }
}

void drawInfoRows(App& app)
{
    Canvas& c = app.canvas;
    const std::string blanks(kInfoRowBlanks, ' ');
    for (int i = 0; i < kInfoRows; ++i) {
        const int y = kInfoRowY + kInfoRowPitch * i;
        c.drawText(kInfoRowX, y, blanks);
        c.drawText(kInfoRowX, y, app.texts.info(app.infoScroll + i));
    }
}

// Moves the text by that many lines, within the same limits as the clicks;
// at a limit the rows are drawn again unchanged.
void scrollInfoRows(App& app, int lines)
{
    app.infoScroll = std::clamp(app.infoScroll + lines, 0, kInfoLines - kInfoRows);
    drawInfoRows(app);
}

}  // namespace

void runMainLoop(App& app)
{
    // The pointer position the start screen and its info box last recorded;
    // it outlives every visit of the start screen.
    ClickPosition click;
    for (;;) {
        keepWindowOnScreen(app);
        app.services.setCursorShape(CursorShape::Hourglass);
        if (runActiveMode(app)) continue;
        drawStartScreen(app);
        checkSnapshotMemory(app);
        Canvas::releaseImage(app.screenSnapshot);
        app.services.setCursorShape(CursorShape::Arrow);
        runStartScreen(app, click);
    }
}

void drawStartScreen(App& app)
{
    Canvas& c = app.canvas;
    drawScreenBackground(app, Palette::LightGrey);
    drawButton(app, 20, 619, 10, 230, "");

    c.setPenWidth(3);
    c.setForeground(Palette::Black);
    c.setFill(FillStyle::WhiteFill);
    c.filledRectangle(28, 18, 611, 222);
    c.setPenWidth(1);
    c.setFill(FillStyle::Solid);

    drawButton(app, learnButton(app));
    drawButton(app, quizButton(app));
    drawButton(app, editButton(app));
    drawButton(app, endButton(app));

    c.setBackgroundMode(BackgroundMode::Opaque);
    c.setForeground(Palette::DarkRed);
    c.setBackground(Palette::White);
    c.selectFont(app.titleFont);
    c.drawText(115, 30, app.message(7));
    c.selectFont(app.textFont);
    c.drawText(115, 195, app.message(51));
    // The title and the hint, for a screen reader.
    ScreenElements& elements = app.services.elements();
    elements.text(115, 600, 30, 55, app.message(7));
    elements.text(115, 600, 195, 210, app.message(51));

    app.emblem = {50, 105, Palette::White};
    drawEmblemCalm(app);
}

void showInfoBox(App& app, ClickPosition& click)
{
    Canvas& c = app.canvas;
    ScreenServices& s = app.services;
    c.setClip(30, 20, 580, 205);
    c.setForeground(Palette::White);
    c.setFill(FillStyle::WhiteFill);
    c.filledRectangle(29, 19, 610, 221);

    c.setBackgroundMode(BackgroundMode::Opaque);
    c.selectFont(app.smallFont);
    c.setForeground(Palette::DarkRed);
    c.setBackground(Palette::White);
    c.drawText(160, 208, app.message(79));
    c.selectFont(app.textFont);
    drawInfoRows(app);

    s.setCursorShape(CursorShape::Arrow);
    // The box is a view of its own: the second click of the double click that
    // opened it does not scroll it.
    ViewInput view;
    for (;;) {
        const Event event = view.take(app, s.waitEvent());
        if (event.kind == EventKind::CloseRequest) {
            confirmQuit(app);
            break;
        }
        if (event.kind == EventKind::Redraw) break;
        if (event.kind == EventKind::Key && event.key == KeyCode::Escape) {
            if (event.autoRepeat) continue;
            break;
        }
        if (const int lines = scrollRowsOf(event, kInfoRows); lines != 0) {
            scrollInfoRows(app, lines);
            continue;
        }
        if (event.kind != EventKind::Mouse && event.kind != EventKind::MouseHeld) continue;
        click.y = s.mouseY();
        click.x = s.mouseX();
        const int buttons = s.mouseButtons() | event.pressed;
        if (event.pressed == 0) continue;

        s.pause(app.pauseTicks);
        const int step = buttons == 2 ? -1 : 1;
        if (click.y > 230 || click.y < 10 || click.x < 20 || click.x > 620) {
            // Each click in the text scrolls, but closing takes one click.
            if (event.doubleClick) continue;
            break;
        }
        scrollInfoRows(app, step);
        s.setCursorShape(CursorShape::Arrow);
    }
    c.clearClip();
}
