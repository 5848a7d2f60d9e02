#pragma once
// The scripted outside world for headless tests: a virtual clock that pauses
// and tones advance instantly, an input script of timed mouse actions, close
// requests, redraws and dialog commands, scripted answers for the alert box,
// the file selector, the printer and font dialogs, and a record of everything
// the program showed or sounded. Waiting on an exhausted script throws
// ScriptExhausted, so no test can hang.
//
// A journey reads like a user's session:
//     TestApp t;                                       // TestApp.h
//     t.services.answerFileSelector(dir.path("basis.LQO"));
//     t.services.click(50, 60);                        // "Laden"
//     t.runUntilScriptEnds(runQuizMode);
//     EXPECT_EQ(t.app.store.recordCount, 3);

#include "ui/ScreenServices.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The program waited for input that the script does not hold.
class ScriptExhausted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RecordedAlert {
    int icon = 0;
    std::string message;  // as passed
    int defaultButton = 0;
    std::string buttons;
    AlertBoxLayout layout;
    int answer = 0;
};

struct RecordedTone {
    int frequency = 0;
    int ticks = 0;
    long atMs = 0;
};

struct PrintedText {
    int x = 0;
    int y = 0;
    FontRequest font;
    std::string text;
};

struct PrintedPicture {
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    CanvasImage picture;
};

struct PrintedDocument {
    std::string name;
    int dpi = 360;
    std::vector<std::vector<PrintedText>> pages;  // the last page is open until newPage
    bool ended = false;
    std::vector<PrintedPicture> pictures;
};

struct ScriptedControl {
    int id = 0;
    ControlKind kind = ControlKind::LeftText;
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;
};

struct ScriptedDialog {
    int x = 0, y = 0, width = 0, height = 0;
    std::string title;
    Colour background = 0;
    bool shown = false;
    int showCount = 0;
    int focused = 0;  // the control that has the keyboard, 0 for none
    std::vector<ScriptedControl> controls;

    ScriptedControl* control(int id);
};

class ScriptedServices : public ScreenServices {
public:
    ScriptedServices();
    ~ScriptedServices() override;

    // ---- The input script. Each step happens a delay after the step before
    // it (or after "now" when the script was empty); the default delay is
    // long enough for any action of the program to finish first.
    static constexpr long kDefaultStepMs = 3000;
    static constexpr long kClickHoldMs = 110;
    // The desktop's double-click interval and distance (Qt's defaults), and a
    // keyboard's repetition as Xorg sets it up.
    static constexpr long kDoubleClickMs = 400;
    static constexpr int kDoubleClickDistance = 5;
    static constexpr long kDoubleClickHoldMs = 60;
    static constexpr long kDoubleClickGapMs = 150;
    static constexpr long kRepeatDelayMs = 660;
    static constexpr long kRepeatIntervalMs = 40;
    static constexpr long kTypingGapMs = 150;

    ScriptedServices& after(long ms);  // delay before the next step only
    // A click held kClickHoldMs, as people click.
    ScriptedServices& click(int x, int y, int buttons = 1);
    // A click held that long; the release comes holdMs after the press,
    // whatever the program does meanwhile (it may open a box over the window).
    ScriptedServices& hold(int x, int y, long holdMs, int buttons = 1);
    ScriptedServices& press(int x, int y, int buttons = 1);
    ScriptedServices& release();
    ScriptedServices& moveTo(int x, int y);
    ScriptedServices& closeRequest();
    ScriptedServices& redraw();
    // A key pressed and let go at once.
    ScriptedServices& key(KeyCode code = KeyCode::Other);
    // Each character of the text typed as a key of its own, kTypingGapMs
    // apart (the first after the usual delay).
    ScriptedServices& type(const std::string& text);
    // Assistive technology presses the element with that index among the
    // screen's elements.
    ScriptedServices& activate(int element);
    // A key held down that long: after kRepeatDelayMs the system repeats it
    // every kRepeatIntervalMs until it is let go.
    ScriptedServices& holdKey(KeyCode code, long holdMs);
    // Two clicks as people double-click: each held kDoubleClickHoldMs, the
    // second press kDoubleClickGapMs after the first.
    ScriptedServices& doubleClick(int x, int y, int buttons = 1);
    // Wheel notches over the main window, positive towards the user.
    ScriptedServices& wheel(int steps);
    // The user types into a dialog's edit field (replacing its text)...
    ScriptedServices& typeInto(int dialog, int id, const std::string& text);
    // ...and activates a push button of the open dialog, with a click that
    // gives it the keyboard too...
    ScriptedServices& command(int id);
    // ...and presses Space: the focused push button acts, an edit field
    // takes a blank.
    ScriptedServices& spaceInDialog();

    // ---- Scripted answers, taken in order.
    // Alerts without a scripted answer choose their default button (or 1).
    void answerAlerts(std::initializer_list<int> answers);
    // Every file selection must be scripted: a path, or "" for cancel.
    void answerFileSelector(const std::string& path);
    // Printer dialog: true gives a recording printer, false cancels. Unscripted: cancel.
    void answerPrinterDialog(bool accept, int dpi = 360);
    // As when the program's printing support is missing.
    void setPrintingAvailable(bool available) { printingAvailable_ = available; }
    // Font dialog: a request, or none for cancel. Unscripted: cancel.
    void answerFontDialog(std::optional<FontRequest> font);
    // randomInt answers; past the script a fixed-seed generator answers.
    void scriptRandom(std::initializer_list<int> values);

    // Every message box, file selector, print and font dialog stays open this
    // long before its scripted answer is given (0 at first: answered at
    // once). Steps of the script that fall due meanwhile happen over it: the
    // pointer moves and buttons go down and up, but the main window sees no
    // message of it.
    void setAnswerTimeMs(long ms) { answerMs_ = ms; }

    // ---- Settings of the world.
    void setScreenSize(int width, int height) { screen_ = {width, height}; }
    // None: the file system cannot tell.
    void setFreeDiskBytes(std::optional<std::uint64_t> bytes) { freeDisk_ = bytes; }
    void setMemoryAvailable(bool available) { memoryAvailable_ = available; }
    void setToday(const std::string& text) { today_ = text; }
    // Moves today's date on by whole days, as a learner coming back later sees it.
    void advanceDays(int days);
    void setWindowFrame(const WindowFrame& frame) { frame_ = frame; }

    // ---- What happened.
    long nowMs() const { return clockMs_; }
    // When the last step of the script so far happens.
    long scriptEndMs() const { return lastStepMs_; }
    const std::vector<RecordedAlert>& alerts() const { return alerts_; }
    const std::vector<RecordedTone>& tones() const { return tones_; }
    int beeps() const { return beeps_; }
    const std::vector<CursorShape>& cursorChanges() const { return cursors_; }
    const std::vector<std::string>& fileSelectorCalls() const { return selectorCalls_; }  // "pattern|default"
    const std::vector<std::string>& freeDiskQueries() const { return diskQueries_; }
    const std::vector<PrintedDocument>& documents() const { return documents_; }
    // A journal of outside effects in order: "alert:<msg>", "tone:700:1", "beep",
    // "pause:3", "selector:<pattern>", "save-selector:<pattern>", "dialog-open:<n>", "dialog-close:<n>",
    // "minimise", "restore".
    const std::vector<std::string>& journal() const { return journal_; }
    bool windowOpen() const { return windowOpen_; }
    bool windowMinimised() const { return minimised_; }
    bool windowEnabled() const { return enabled_; }
    const std::string& windowTitle() const { return title_; }
    WindowFrame currentFrame() const { return frame_; }
    const ScriptedDialog* dialog(int number) const;
    // Dialogs that were opened and closed again, last state kept, in order.
    const std::vector<ScriptedDialog>& closedDialogs() const { return closedDialogs_; }
    // Every text drawn on the canvas, in order.
    const std::vector<DrawnText>& textsDrawn() const { return texts_; }
    void clearTextsDrawn() { texts_.clear(); }
    // The last text drawn with its top-left at (x, y), or none.
    std::optional<DrawnText> lastTextAt(int x, int y) const;
    bool scriptDone() const { return steps_.empty() && queue_.empty(); }
    // Whether a message box, selector or dialog window covers the main window's input now.
    bool modalOpen() const;

    // ---- ScreenServices.
    Canvas& canvas() override { return canvas_; }
    ScreenSize screenSize() override { return screen_; }
    void setWindowTitle(const std::string& title) override { title_ = title; }
    void openWindow(int x, int y, int outerWidth, int outerHeight) override;
    void closeWindow() override { windowOpen_ = false; }
    WindowFrame windowFrame() override { return frame_; }
    void moveWindow(int x, int y) override;
    void showWindow(ShowMode mode) override;
    void enableWindow() override { enabled_ = true; }
    void disableWindow() override { enabled_ = false; }
    void setPointerPosition(int screenX, int screenY) override;
    void setCursorShape(CursorShape shape) override { cursors_.push_back(shape); }
    void pause(int ticks) override;
    void tone(int frequency, int ticks) override;
    void beep() override;
    int randomInt(int n) override;
    std::string todayText() override { return today_; }
    std::int64_t clockMs() override { return clockMs_; }
    std::optional<std::uint64_t> freeDiskBytes(const std::string& folder) override;
    bool canAllocate(std::size_t) override { return memoryAvailable_; }
    std::string fileSelector(const std::string& pathAndPattern, const std::string& defaultName) override;
    std::string saveFileSelector(const std::string& pathAndPattern, const std::string& defaultName) override;
    void openDialog(int dialog, int x, int y, int width, int height, const std::string& title) override;
    void createControl(int dialog, const std::string& text, int id, int x, int y, int width, int height,
                       ControlKind kind) override;
    void showDialog(int dialog) override;
    void setDialogBackground(int dialog, Colour colour) override;
    std::string getControlText(int dialog, int id) override;
    void setControlText(int dialog, int id, const std::string& text) override;
    void focusControl(int dialog, int id) override;
    void closeDialog(int dialog) override;
    bool printingAvailable() override { return printingAvailable_; }
    std::unique_ptr<Printer> printerDialog(const std::string& documentName) override;
    bool fontDialog(Printer& printer, FontRequest& request) override;

protected:
    int showAlert(const AlertBoxLayout& layout) override;
    Event waitInput() override;
    Event pollInput() override;
    int pointerX() override { return mouseX_; }
    int pointerY() override { return mouseY_; }
    int pointerButtons() override;

private:
    enum class StepKind {
        Move,
        Press,
        Release,
        Close,
        Redraw,
        Key,
        KeyUp,
        Wheel,
        Type,
        Command,
        DialogSpace,
        Activate
    };
    struct Step {
        long atMs = 0;
        StepKind kind = StepKind::Move;
        int x = 0, y = 0, buttons = 0;
        int dialog = 0, id = 0;
        std::string text;
        KeyCode key = KeyCode::Other;
        bool autoRepeat = false;
        char32_t character = 0;
    };
    struct Queued {
        Event event;
        int pressedButtons = 0;  // what still counts for the latch
    };

    ScriptedServices& schedule(Step step);
    void advanceTo(long ms);
    void fireDueSteps();
    void fire(const Step& step);
    Event take();
    ScriptedDialog& dialogRef(int number);
    // The shown dialog with that push button, or null.
    ScriptedDialog* shownDialogWith(int buttonId);
    // A box or selector is open until its answer comes, answerMs_ later.
    void waitForAnswer();
    void modalClosed();
    // An input message for the main window, unless a modal window takes it.
    void toMainWindow(Queued queued);

    Canvas canvas_;
    std::vector<DrawnText> texts_;
    long clockMs_ = 0;
    long lastStepMs_ = 0;
    std::optional<long> nextDelay_;
    std::deque<Step> steps_;
    std::deque<Queued> queue_;
    long idlePolls_ = 0;

    int mouseX_ = 0, mouseY_ = 0, liveButtons_ = 0, latchedButtons_ = 0;
    // The press before, for telling a double click; none after a double click.
    std::optional<Step> lastPress_;
    long answerMs_ = 0;
    int boxesOpen_ = 0;

    std::deque<int> alertAnswers_;
    std::deque<std::string> selectorAnswers_;
    struct PrinterAnswer {
        bool accept = false;
        int dpi = 360;
    };
    std::deque<PrinterAnswer> printerAnswers_;
    bool printingAvailable_ = true;
    std::deque<std::optional<FontRequest>> fontAnswers_;
    std::deque<int> randomAnswers_;
    std::uint64_t randomState_ = 0x2545F4914F6CDD1Dull;

    ScreenSize screen_{1024, 768};
    std::optional<std::uint64_t> freeDisk_ = 1ull << 30;
    bool memoryAvailable_ = true;
    std::string today_ = "05.03.1994";
    WindowFrame frame_{0, 0, 640, 441};
    bool windowOpen_ = false;
    bool minimised_ = false;
    bool enabled_ = true;
    std::string title_;

    std::vector<RecordedAlert> alerts_;
    std::vector<RecordedTone> tones_;
    int beeps_ = 0;
    std::vector<CursorShape> cursors_;
    std::vector<std::string> selectorCalls_;
    std::vector<std::string> diskQueries_;
    std::vector<PrintedDocument> documents_;
    std::vector<std::string> journal_;
    std::map<int, ScriptedDialog> dialogs_;
    std::vector<ScriptedDialog> closedDialogs_;
};
