#include "editor/RecordEditor.h"

#include "base/NumberText.h"
#include "base/Utf8.h"
#include "core/App.h"
#include "core/ScreenKit.h"
#include "editor/Normalise.h"
#include "ui/Palette.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int kDialogOffsetX = 9;
constexpr int kDialogOffsetY = 30;
constexpr int kDialogWidth = 621;
constexpr int kDialogHeight = 401;
constexpr int kPointerOffsetX = 300;
constexpr int kPointerOffsetY = 140;

constexpr int kTitleMessage = 81;
constexpr int kRecordNumberMessage = 27;  // "Satz-Nr.:"
constexpr int kOfMessage = 34;            // " von "
constexpr int kHeaderLabel1Message = 40;
constexpr int kHeaderLabel2Message = 41;
constexpr int kNoMessage = -1;

struct ControlSpec {
    int id;
    ControlKind kind;
    int message;  // initial text, or kNoMessage
    int x;
    int y;
    int width;
    int height;
};

// In creation order, which is also the order of the Tab key.
constexpr std::array<ControlSpec, 21> kControls{{
    {kDeleteRecordButton, ControlKind::PushButton, 35, 20, 5, 200, 25},
    {kNewRecordButton, ControlKind::PushButton, 36, 385, 5, 200, 25},
    {kFileNameLabel, ControlKind::LeftText, kNoMessage, 240, 10, 140, 17},
    {kFieldLabel1, ControlKind::LeftText, kHeaderLabel1Message, 6, 37, 587, 17},
    {kEditField1, ControlKind::EditField, kNoMessage, 5, 55, 596, 26},
    {kFieldLabel2, ControlKind::LeftText, kHeaderLabel2Message, 6, 90, 587, 17},
    {kEditField2, ControlKind::EditField, kNoMessage, 5, 108, 596, 26},
    {kForwardButton, ControlKind::PushButton, 37, 20, 150, 200, 25},
    {kBackwardButton, ControlKind::PushButton, 38, 385, 150, 200, 25},
    {kRecordNumberLabel, ControlKind::LeftText, kNoMessage, 240, 155, 140, 17},
    {kDoneButton, ControlKind::PushButton, 39, 450, 230, 115, 25},
    {kCancelButton, ControlKind::CancelButton, 16, 450, 330, 115, 25},
    {23, ControlKind::LeftText, 42, 6, 190, 600, 17},
    {24, ControlKind::LeftText, 43, 6, 210, 500, 17},
    {25, ControlKind::LeftText, 44, 6, 230, 400, 17},
    {26, ControlKind::LeftText, 45, 6, 250, 400, 17},
    {27, ControlKind::LeftText, 46, 6, 270, 400, 17},
    {28, ControlKind::LeftText, 47, 6, 290, 400, 17},
    {29, ControlKind::LeftText, 48, 6, 310, 400, 17},
    {30, ControlKind::LeftText, 49, 6, 330, 400, 17},
    {31, ControlKind::LeftText, 50, 6, 350, 400, 17},
}};

struct EditorTexts {
    std::string text1;
    std::string text2;
};

EditorTexts readEditFields(App& app)
{
    return {trimBlanks(app.services.getControlText(kRecordEditorDialog, kEditField1)),
            trimBlanks(app.services.getControlText(kRecordEditorDialog, kEditField2))};
}

// From record 2 on, a field that record 1 started with a digit takes only
// texts starting with a digit, and one that record 1 started with a letter
// takes none that start with a digit.
bool fitsKind(const std::string& text, FieldKind kind)
{
    const bool digit = isAsciiDigit(text.front());
    if (kind == FieldKind::Numeric) return digit;
    if (kind == FieldKind::UpperInitial || kind == FieldKind::LowerInitial) return !digit;
    return true;
}

void openEditorDialog(App& app, const WindowFrame& frame)
{
    ScreenServices& services = app.services;
    services.openDialog(kRecordEditorDialog, frame.left + kDialogOffsetX, frame.top + kDialogOffsetY, kDialogWidth,
                        kDialogHeight, app.message(kTitleMessage));
    for (const ControlSpec& control : kControls) {
        std::string text;
        if (control.message != kNoMessage) text = app.message(control.message);
        // The label shortens a name that is wider than itself, and only such a name.
        if (control.id == kFileNameLabel) text = app.store.currentFileName;
        services.createControl(kRecordEditorDialog, text, control.id, control.x, control.y, control.width,
                               control.height, control.kind);
    }
    services.setDialogBackground(kRecordEditorDialog, Palette::LightGrey);
    services.showDialog(kRecordEditorDialog);
}

// The backup lives in the text slots of the two views: position 0 holds the
// header lines, positions 1..count the records. Returns the count.
int takeEditorBackup(RecordStore& store)
{
    store.view1[0].text = store.definition1;
    store.view2[0].text = store.definition2;
    for (int i = 1; i <= store.recordCount; ++i) {
        store.view1[i].text = store.record(i).text1;
        store.view2[i].text = store.record(i).text2;
    }
    return store.recordCount;
}

void restoreEditorBackup(RecordStore& store, int count)
{
    store.definition1 = store.view1[0].text;
    store.definition2 = store.view2[0].text;
    store.recordCount = static_cast<std::int16_t>(count);
    for (int i = 1; i <= kMaxRecords; ++i) {
        LearnRecord& record = store.record(i);
        record.text1 = i <= count ? store.view1[i].text : std::string();
        record.text2 = i <= count ? store.view2[i].text : std::string();
    }
}

// Opening on a slot beyond the last record would show an empty record that
// is none; the dialog opens on the last record instead (the header record
// when the file is empty).
void clampEditorRecord(App& app)
{
    app.editorRecord = std::clamp(app.editorRecord, 0, static_cast<int>(app.store.recordCount));
}

void newRecord(App& app)
{
    const EditorCheck check = checkEditorInput(app);
    if (check == EditorCheck::Rejected) {
        app.services.beep();
        return;
    }
    if (check == EditorCheck::BothEmpty) return;
    commitEditorRecord(app);
    if (app.store.recordCount >= kMaxRecords) {
        app.services.beep();
        return;
    }
    ++app.store.recordCount;
    app.editorRecord = app.store.recordCount;
    showEditorRecord(app);
}

// One record forward (+1) or back (-1); the step stops at the header record
// and at the last record with a beep, after the current texts were stored.
void stepRecord(App& app, int direction)
{
    const EditorCheck check = checkEditorInput(app);
    if (check == EditorCheck::Rejected) {
        app.services.beep();
        return;
    }
    if (check == EditorCheck::BothEmpty) {
        deleteEditorRecord(app);
        return;
    }
    commitEditorRecord(app);
    app.editorRecord += direction;
    if (app.editorRecord > app.store.recordCount || app.editorRecord < 0) {
        app.editorRecord = std::clamp(app.editorRecord, 0, static_cast<int>(app.store.recordCount));
        app.services.beep();
    }
    showEditorRecord(app);
}

// Returns true when the dialog ends with the changes kept.
bool finish(App& app)
{
    const EditorCheck check = checkEditorInput(app);
    if (check == EditorCheck::Rejected) {
        app.services.beep();
        return false;
    }
    if (check == EditorCheck::BothEmpty) {
        deleteEditorRecord(app);
        return false;
    }
    commitEditorRecord(app);
    return true;
}

void redrawBehindDialog(App& app)
{
    putSnapshotBack(app);
    app.services.showDialog(kRecordEditorDialog);
}

bool showsAnotherRecord(int button)
{
    return button == kDeleteRecordButton || button == kNewRecordButton || button == kForwardButton ||
           button == kBackwardButton;
}

// The event loop; returns saveRequested.
bool runEditorLoop(App& app, int backupCount)
{
    for (;;) {
        const Event event = app.services.waitEvent();
        if (event.kind == EventKind::Redraw) {
            redrawBehindDialog(app);
            continue;
        }
        if (event.kind != EventKind::Command) continue;
        if (showsAnotherRecord(event.commandId)) {
            // The keyboard goes to the record shown, away from the button: a
            // Space meant for the text would otherwise press it again and
            // delete or add a second record.
            app.services.focusControl(kRecordEditorDialog, kEditField1);
        }
        switch (event.commandId) {
            case kDeleteRecordButton:
                deleteEditorRecord(app);
                break;
            case kNewRecordButton:
                newRecord(app);
                break;
            case kForwardButton:
                stepRecord(app, +1);
                break;
            case kBackwardButton:
                stepRecord(app, -1);
                break;
            case kDoneButton:
                if (finish(app)) return true;
                break;
            case kCancelButton:
                restoreEditorBackup(app.store, backupCount);
                return false;
            default:
                break;
        }
    }
}

}  // namespace

std::string trimBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool runRecordEditor(App& app)
{
    ScreenServices& services = app.services;
    const WindowFrame frame = services.windowFrame();
    services.showWindow(ShowMode::MinimisedInactive);
    openEditorDialog(app, frame);
    clampEditorRecord(app);
    showEditorRecord(app);
    classifyFieldKinds(app);
    services.setPointerPosition(frame.left + kPointerOffsetX, frame.top + kPointerOffsetY);
    const int backupCount = takeEditorBackup(app.store);
    services.setCursorShape(CursorShape::Arrow);

    app.saveRequested = runEditorLoop(app, backupCount);

    services.closeDialog(kRecordEditorDialog);
    classifyFieldKinds(app);
    normaliseForSorting(app);
    app.store.rebuildIndex();
    return app.saveRequested;
}

void showEditorRecord(App& app)
{
    ScreenServices& services = app.services;
    const RecordStore& store = app.store;
    const bool header = app.editorRecord <= 0;
    services.setControlText(kRecordEditorDialog, kFieldLabel1,
                            header ? app.message(kHeaderLabel1Message) : store.definition1);
    services.setControlText(kRecordEditorDialog, kFieldLabel2,
                            header ? app.message(kHeaderLabel2Message) : store.definition2);
    services.setControlText(kRecordEditorDialog, kEditField1,
                            header ? store.definition1 : store.record(app.editorRecord).text1);
    services.setControlText(kRecordEditorDialog, kEditField2,
                            header ? store.definition2 : store.record(app.editorRecord).text2);
    services.setControlText(kRecordEditorDialog, kRecordNumberLabel,
                            app.message(kRecordNumberMessage) + std::to_string(app.editorRecord) +
                                app.message(kOfMessage) + std::to_string(store.recordCount));
}

void commitEditorRecord(App& app)
{
    const EditorTexts texts = readEditFields(app);
    RecordStore& store = app.store;
    if (app.editorRecord <= 0) {
        store.definition1 = texts.text1;
        store.definition2 = texts.text2;
        return;
    }
    store.record(app.editorRecord).text1 = texts.text1;
    store.record(app.editorRecord).text2 = texts.text2;
    if (app.editorRecord == 1) classifyFieldKinds(app);
}

EditorCheck checkEditorInput(App& app)
{
    const EditorTexts texts = readEditFields(app);
    if (texts.text1.empty() && texts.text2.empty()) return EditorCheck::BothEmpty;
    if (texts.text1.empty() || texts.text2.empty()) return EditorCheck::Rejected;
    if (app.editorRecord <= 1) return EditorCheck::Accepted;
    if (!fitsKind(texts.text1, app.kind1) || !fitsKind(texts.text2, app.kind2)) return EditorCheck::Rejected;
    return EditorCheck::Accepted;
}

void deleteEditorRecord(App& app)
{
    RecordStore& store = app.store;
    // The header record is no record, and a slot beyond the last record
    // holds none: deleting there would remove a real record by mistake.
    if (app.editorRecord <= 0 || app.editorRecord > store.recordCount) return;
    const bool firstRecordChanges = app.editorRecord == 1;
    for (int i = app.editorRecord; i < store.recordCount; ++i) {
        store.record(i).text1 = std::move(store.record(i + 1).text1);
        store.record(i).text2 = std::move(store.record(i + 1).text2);
    }
    store.record(store.recordCount).text1.clear();
    store.record(store.recordCount).text2.clear();
    --store.recordCount;
    // The record that follows becomes record 1, and with it the field kinds.
    if (firstRecordChanges) classifyFieldKinds(app);
    if (app.editorRecord >= store.recordCount) {
        --app.editorRecord;
    } else {
        ++app.editorRecord;
    }
    showEditorRecord(app);
}
