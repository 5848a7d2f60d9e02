#include "editor/EditScreen.h"

#include "core/App.h"
#include "core/LearnFile.h"
#include "core/ScreenKit.h"
#include "core/ScreenLifecycle.h"
#include "editor/FileOperations.h"
#include "editor/RecordEditor.h"

#include <array>
#include <optional>
#include <string>

namespace {

// The six action rows, top to bottom.
enum class EditRow { NewFile = 1, LoadFile, EditFile, Merge, Split, Swap };

constexpr int kEditMode = 3;
constexpr int kNoFileMessage = 25;
constexpr int kYesMessage = 59;

struct RowLayout {
    int questionMessage;
    int textY;
    int y1;
    int y2;
};

constexpr int kRowButtonX1 = 30;
constexpr int kRowButtonX2 = 120;
constexpr int kQuestionX = 150;
constexpr std::array<RowLayout, 6> kRows{{
    {58, 31, 27, 52},     // "Neue Datei anlegen ?"
    {57, 63, 59, 84},     // "Datei laden zum Ändern oder Ergänzen ?"
    {56, 95, 91, 116},    // "Die aktuell geladene Datei ändern oder ergänzen ?"
    {23, 127, 123, 148},  // "2 Dateien zusammenfassen ?"
    {24, 159, 155, 180},  // "Die aktuelle Datei zweiteilen ?"
    {60, 191, 187, 212},  // "Dateifelder tauschen ?"
}};

struct ModeButton {
    int labelMessage;
    int y1;
    int y2;
    int mode;
};

constexpr int kModeButtonX1 = 9;
constexpr int kModeButtonX2 = 200;
constexpr std::array<ModeButton, 3> kModeButtons{{
    {4, 285, 310, 1},   // "Datei abfragen"
    {3, 315, 340, 2},   // "Datei lernen"
    {22, 360, 385, 0},  // "Zurück"
}};

constexpr int kStatusX = 30;
constexpr int kStatusY = 230;
// The status line ends where the dividing line above it ends, well inside
// the panel.
constexpr int kStatusRight = 600;
constexpr int kStatusBlanks = 30;

const RowLayout& layoutOf(EditRow row)
{
    return kRows.at(static_cast<std::size_t>(row) - 1);
}

void drawRowButton(App& app, EditRow row, bool pressed)
{
    const RowLayout& layout = layoutOf(row);
    const std::string& label = app.message(kYesMessage);
    if (pressed) {
        drawButtonPressed(app, kRowButtonX1, kRowButtonX2, layout.y1, layout.y2, label);
    } else {
        drawButton(app, kRowButtonX1, kRowButtonX2, layout.y1, layout.y2, label);
    }
}

void drawModeButton(App& app, const ModeButton& button, bool pressed)
{
    const std::string& label = app.message(button.labelMessage);
    if (pressed) {
        drawButtonPressed(app, kModeButtonX1, kModeButtonX2, button.y1, button.y2, label);
    } else {
        drawButton(app, kModeButtonX1, kModeButtonX2, button.y1, button.y2, label);
    }
}

void useScreenText(Canvas& canvas, const App& app)
{
    canvas.selectFont(app.textFont);
    canvas.setForeground(Palette::DarkRed);
    canvas.setBackground(Palette::LightGrey);
    canvas.setBackgroundMode(BackgroundMode::Opaque);
}

void drawEditScreen(App& app)
{
    Canvas& canvas = app.canvas;
    drawScreenBackground(app, Palette::Blue);
    drawButton(app, 9, 627, 10, 260, "");
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        useScreenText(canvas, app);
        canvas.drawText(kQuestionX, kRows[i].textY, app.message(kRows[i].questionMessage));
        drawRowButton(app, static_cast<EditRow>(i + 1), false);
        // Every row's button says "Ja": the row's question tells them apart.
        app.services.elements().describeButton(kRowButtonX1, kRowButtonX2, kRows[i].y1, kRows[i].y2,
                                               app.message(kRows[i].questionMessage));
    }
    for (const ModeButton& button : kModeButtons) drawModeButton(app, button, false);

    canvas.setForeground(Palette::Black);
    canvas.setPenWidth(3);
    canvas.plot(30, 220);
    canvas.drawTo(600, 220);
    canvas.setPenWidth(1);

    app.emblem = {580, 23, Palette::LightGrey};
    drawEmblemCalm(app);
}

// Not part of the snapshot: it follows every load and change. The area is
// cleared first, because a shortened long name can leave a line wider than
// a short one with its trailing blanks.
void drawStatusLine(App& app)
{
    Canvas& canvas = app.canvas;
    useScreenText(canvas, app);
    const int height = canvas.lineHeight();
    canvas.setClip(kStatusX, kStatusY, kStatusRight - kStatusX, height);
    canvas.setFill(FillStyle::Solid);
    canvas.setForeground(Palette::LightGrey);
    canvas.filledRectangle(kStatusX, kStatusY, kStatusRight - 1, kStatusY + height - 1);
    canvas.setForeground(Palette::DarkRed);
    const std::string line = fileStatusText(app, kStatusRight - kStatusX);
    canvas.drawText(kStatusX, kStatusY, line + std::string(kStatusBlanks, ' '));
    canvas.clearClip();
    app.services.elements().text(kStatusX, kStatusRight, kStatusY, kStatusY + height - 1, line);
}

// What a press hit: a row, a mode button, or nothing.
struct Hit {
    std::optional<EditRow> row;
    const ModeButton* mode = nullptr;
};

Hit hitAt(const ClickPosition& click)
{
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (inside(click.x, click.y, kRowButtonX1, kRowButtonX2, kRows[i].y1, kRows[i].y2))
            return {static_cast<EditRow>(i + 1), nullptr};
    }
    for (const ModeButton& button : kModeButtons) {
        if (inside(click.x, click.y, kModeButtonX1, kModeButtonX2, button.y1, button.y2))
            return {std::nullopt, &button};
    }
    return {};
}

// Waits for a press on a button. Returns nothing after a Redraw, so that the
// caller draws the status line again.
std::optional<Hit> waitForHit(App& app, ClickPosition& click)
{
    for (;;) {
        // Nothing here steps: a second click or a held key never acts twice.
        const Event event = withoutRepeats(app, app.services.waitEvent());
        click.record(app, event);
        if (event.kind == EventKind::CloseRequest) confirmQuit(app);
        if (event.kind == EventKind::Redraw) {
            putSnapshotBackDisabled(app);
            return std::nullopt;
        }
        if (event.kind == EventKind::Key && event.key == KeyCode::Escape) {
            // Escape stands for "Zurück", the last mode button.
            app.services.pause(app.pauseTicks);
            return Hit{std::nullopt, &kModeButtons.back()};
        }
        if (!pressBeganAfterPause(app, event)) continue;
        const Hit hit = hitAt(click);
        if (hit.row || hit.mode) return hit;
    }
}

void startNewFile(App& app)
{
    if (!mayDropRecords(app)) return;
    RecordStore& store = app.store;
    store.recordCount = 0;
    store.definition1.clear();
    store.definition2.clear();
    store.currentFileName.clear();
    app.file.recordsFilePath.clear();
    for (int slot = 0; slot <= kMaxRecords; ++slot) {
        store.view1[slot].text.clear();
        store.view2[slot].text.clear();
        store.record(slot).text1.clear();
        store.record(slot).text2.clear();
    }
    app.editorRecord = 0;
    app.learnPos = 0;
    // An empty new file has nothing to save; whatever is written into it has.
    noteRecordsSaved(app.file, store, 1, 0);
    const bool saveRequested = runRecordEditor(app);
    app.file.defaultExtension = ".LQO";
    app.file.saveDialogPath = "*.LQO";
    if (saveRequested) saveAllRecords(app);
    app.services.showWindow(ShowMode::Normal);
}

void loadForEditing(App& app)
{
    RecordStore& store = app.store;
    loadLearnFile(app);
    if (!store.chosenPath.empty()) {
        for (int slot = store.recordCount + 1; slot <= kMaxRecords; ++slot) {
            store.record(slot).text1.clear();
            store.record(slot).text2.clear();
        }
        store.rebuildIndex();
        app.services.pause(app.pauseTicks);
    }
}

void editLoadedFile(App& app)
{
    const bool saveRequested = runRecordEditor(app);
    // The save dialog proposes the file the records came from; never a file
    // that was refused or only chosen for a merge.
    app.file.saveDialogPath = app.file.recordsFilePath;
    if (saveRequested) saveAllRecords(app);
    app.services.showWindow(ShowMode::Normal);
}

// Every row but the first two works on the loaded file; without one the
// user is told so and nothing runs.
bool needsLoadedFile(EditRow row)
{
    return row != EditRow::NewFile && row != EditRow::LoadFile;
}

// The row's button stays pressed for as long as its action runs.
void runRowAction(App& app, EditRow row)
{
    drawRowButton(app, row, true);
    if (needsLoadedFile(row) && app.store.definition1.empty()) {
        app.services.showNotice(app.message(kNoFileMessage));
        drawRowButton(app, row, false);
        return;
    }
    switch (row) {
        case EditRow::NewFile:
            startNewFile(app);
            break;
        case EditRow::LoadFile:
            loadForEditing(app);
            break;
        case EditRow::EditFile:
            editLoadedFile(app);
            break;
        case EditRow::Merge:
            mergeFiles(app);
            break;
        case EditRow::Split:
            splitFile(app);
            break;
        case EditRow::Swap:
            swapFields(app);
            break;
    }
    drawRowButton(app, row, false);
}

}  // namespace

void runEditMode(App& app)
{
    app.activeMode = kEditMode;
    app.services.setCursorShape(CursorShape::Hourglass);
    keepWindowOnScreen(app);
    drawEditScreen(app);
    checkSnapshotMemory(app);
    app.screenSnapshot = app.canvas.grabImage(0, 0, 637, 419);

    ClickPosition click;
    for (;;) {
        drawStatusLine(app);
        app.services.setCursorShape(CursorShape::Arrow);
        const std::optional<Hit> hit = waitForHit(app, click);
        if (!hit) continue;
        if (hit->row) {
            runRowAction(app, *hit->row);
            continue;
        }
        drawModeButton(app, *hit->mode, true);
        app.activeMode = hit->mode->mode;
        Canvas::releaseImage(app.screenSnapshot);
        return;
    }
}
