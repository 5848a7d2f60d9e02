#pragma once
// The one seam between the program and the outside world: the window, input,
// time, sound, dialogs, printer and system facts. QtServices realises it over
// Qt; the tests' ScriptedServices realise it as a scripted world with a
// virtual clock.

#include "ui/AlertBoxLayout.h"
#include "ui/Canvas.h"
#include "ui/FileSelectorPattern.h"
#include "ui/FocusMark.h"
#include "ui/FontRequest.h"
#include "ui/ScreenElements.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

inline constexpr int kTickMs = 55;

// Activate is assistive technology pressing a drawn element; it never
// reaches a screen, which sees a click on the element instead.
enum class EventKind { None, Mouse, MouseHeld, CloseRequest, Redraw, Command, Key, Wheel, Activate };

// The keys the screens give a meaning to; every other key is Other.
enum class KeyCode {
    Other,
    Escape,
    Space,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Tab,
    BackTab,  // Shift+Tab
    Enter,
    Backspace,
    Character  // a letter or other printable character, in Event::character
};

struct Event {
    EventKind kind = EventKind::None;
    int commandId = 0;  // for Command: the id of the activated control; for Activate: the element
    // For Mouse and MouseHeld: the buttons this message pressed down (1 left,
    // 2 right, 4 middle); 0 for moves and releases. A screen acts on a press
    // only when it takes the message that began it, so a button still held
    // from another screen or from before a message box does nothing.
    int pressed = 0;
    KeyCode key = KeyCode::Other;  // for Key, a key pressed over the main window
    // For Wheel: notches turned over the main window, positive towards the
    // user (on down a list), negative away.
    int wheelSteps = 0;
    // For a press: the second press of a double click, within the desktop's
    // double-click interval of the press before it and near its place. It
    // goes on with what the first press began.
    bool doubleClick = false;
    // For Key: the system's repetition of a key that is held down. It goes on
    // with what the key's own press began.
    bool autoRepeat = false;
    // For Key: how many presses of the key this event stands for; presses
    // that come while the program is busy join the one that waits.
    int keyPresses = 1;
    // For Key Character: the character typed.
    char32_t character = 0;
};

enum class CursorShape { Arrow, Hourglass };
// MinimisedInactive puts the main window out of the way while a dialog works
// on its records; the real window stays shown behind that modal dialog, since
// a Wayland client cannot bring back a window it minimised. Normal shows it
// again in front.
enum class ShowMode { MinimisedInactive, Normal };
// A CancelButton is a push button that Escape presses too: the dialog's "Abbruch".
enum class ControlKind { LeftText, PushButton, EditField, CancelButton };

inline bool isPushButton(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::CancelButton;
}
// The most characters typing puts into an edit field: the longest line a
// learning file held when it was written by hand. A longer text from a file
// is shown and kept whole.
inline constexpr int kMaxTypedCharacters = 259;

struct WindowFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// A printer chosen in the print dialog. Positions are printer device pixels.
// Destroying it releases the device.
class Printer {
public:
    virtual ~Printer() = default;
    virtual int deviceVerticalDpi() const = 0;
    // False when the document could not be begun; nothing is printed then.
    virtual bool startDocument(const std::string& name) = 0;
    // The request's height is in device pixels here; an empty face selects
    // the device's default font.
    virtual void selectFont(const FontRequest& font) = 0;
    virtual void setBackgroundMode(BackgroundMode mode) = 0;
    virtual void drawText(int x, int y, const std::string& text) = 0;
    virtual void newPage() = 0;
    virtual void endDocument() = 0;
    // A picture of screen pixels with its top-left at (x, y), scaled to width
    // printer pixels; each screen pixel stays a sharp square.
    virtual void drawPicture(int x, int y, int width, const CanvasImage& picture) = 0;
};

class ScreenServices {
public:
    virtual ~ScreenServices() = default;

    virtual Canvas& canvas() = 0;

    // The main window.
    virtual ScreenSize screenSize() = 0;
    virtual void setWindowTitle(const std::string& title) = 0;
    virtual void openWindow(int x, int y, int outerWidth, int outerHeight) = 0;
    virtual void closeWindow() = 0;
    virtual WindowFrame windowFrame() = 0;
    virtual void moveWindow(int x, int y) = 0;
    virtual void showWindow(ShowMode mode) = 0;
    virtual void enableWindow() = 0;
    virtual void disableWindow() = 0;

    // Input. Events come from the main window only; while a message box, a
    // selector, the print or font dialog or a dialog window is open, the main
    // window takes no input, and keys and the wheel reach the screens only as
    // Key and Wheel events of the main window.
    //
    // The mouse is read at the moment of the call: mouseX and mouseY are
    // where the pointer is now, in client pixels of the main window, as the
    // window's own mouse messages place it (a press the program has just taken
    // is where it was made; -1 once the pointer has left the window with no
    // button held); mouseButtons is the set of
    // buttons held now, whichever of the program's windows saw the press or
    // the release (a button released over a message box reads as released),
    // plus the buttons pressed by a message taken since the last read, so a
    // quick press and release taken with one event reads as held once. That
    // latch is emptied whenever a message box, selector, print or font dialog
    // or dialog window closes, so no press made before or during it reads
    // as held afterwards.
    //
    // Keyboard focus lies over all of this, the same for every screen: Tab
    // and Shift+Tab move a mark through the screen's buttons and lists (its
    // elements); once the mark is on show, Enter and Space are a click in
    // the middle of the focused button or the list's focus row, with the
    // pointer read there and the left button read as pressed once, so the
    // screen acts exactly as on a click. The next real press takes the mark
    // away. An element pressed by assistive technology is clicked the same
    // way, with no mark.
    Event waitEvent();
    Event pollEvent();
    int mouseX();
    int mouseY();
    int mouseButtons();  // 1 left, 2 right, 4 middle
    // Where the window system lets a program move the pointer (not on Wayland).
    virtual void setPointerPosition(int screenX, int screenY) = 0;
    virtual void setCursorShape(CursorShape shape) = 0;

    // Time and sound.
    virtual void pause(int ticks) = 0;
    virtual void tone(int frequency, int ticks) = 0;
    virtual void beep() = 0;

    // System facts.
    virtual int randomInt(int n) = 0;     // 0..n-1
    virtual std::string todayText() = 0;  // "05.03.1994"
    // A clock for how long something took, in milliseconds from any start.
    virtual std::int64_t clockMs();
    // None where the folder's file system cannot tell its free space.
    virtual std::optional<std::uint64_t> freeDiskBytes(const std::string& folder) = 0;
    // Memory checks are real: can an image of that many bytes be allocated?
    virtual bool canAllocate(std::size_t bytes) = 0;

    // The modal message box. Returns the 1-based number of the chosen button,
    // or -1 without showing anything when the list holds no label.
    int alertBox(int icon, const std::string& message, int defaultButton, const std::string& buttons);

    // An alert with the single button "    OK    ", the form of every error
    // and notice (exclamation icon) and of the editor's save prompts (question icon).
    void showNotice(const std::string& message, int icon = 1);

    // The file selector: returns the chosen full path, or "" on cancel.
    virtual std::string fileSelector(const std::string& pathAndPattern, const std::string& defaultName) = 0;
    // The same selector for saving: it offers the file types a learning file
    // can be written as, and the returned name ends in the chosen type's
    // extension unless the user typed one of the known extensions.
    virtual std::string saveFileSelector(const std::string& pathAndPattern, const std::string& defaultName) = 0;
    // The names of those file types, in the program's words; set once at start-up.
    void setSaveTypeNames(SaveTypeNames names) { saveTypeNames_ = std::move(names); }

    // Dialog windows with controls. Positions of dialogs are screen pixels,
    // those of controls client pixels of the dialog.
    virtual void openDialog(int dialog, int x, int y, int width, int height, const std::string& title) = 0;
    virtual void createControl(int dialog, const std::string& text, int id, int x, int y, int width, int height,
                               ControlKind kind) = 0;
    virtual void showDialog(int dialog) = 0;
    virtual void setDialogBackground(int dialog, Colour colour) = 0;
    virtual std::string getControlText(int dialog, int id) = 0;
    virtual void setControlText(int dialog, int id, const std::string& text) = 0;
    // The keyboard goes to that control, as a click into it would take it there.
    virtual void focusControl(int dialog, int id) = 0;
    virtual void closeDialog(int dialog) = 0;

    // Printing. printerDialog returns none when cancelled; fontDialog writes the
    // user's choice (height in points) into the request and returns false when
    // cancelled. Printing cannot be offered when the program's printing
    // support is missing from its installation.
    virtual bool printingAvailable() = 0;
    virtual std::unique_ptr<Printer> printerDialog(const std::string& documentName) = 0;
    virtual bool fontDialog(Printer& printer, FontRequest& request) = 0;

    // What the screen on show is made of; the screens fill it as they draw.
    ScreenElements& elements() { return elements_; }
    const ScreenElements& elements() const { return elements_; }
    // Whether the person works the screen from the keyboard: the focus mark
    // is on show from the first Tab to the next click.
    bool keyboardFocusShown() const { return keyboardFocus_; }
    // The screen moved the focus by a key of its own (typing in a list).
    void showKeyboardFocus();

protected:
    virtual int showAlert(const AlertBoxLayout& layout) = 0;
    // The input as the window gives it, before the keyboard focus.
    virtual Event waitInput() = 0;
    virtual Event pollInput() = 0;
    virtual int pointerX() = 0;
    virtual int pointerY() = 0;
    virtual int pointerButtons() = 0;
    const SaveTypeNames& saveTypeNames() const { return saveTypeNames_; }

private:
    // The event the screen sees; none when the keyboard focus took it.
    std::optional<Event> throughKeyboardFocus(const Event& event);
    // A click on the element's middle, or none when it has no place to click.
    std::optional<Event> clickOn(int element);
    // Draws the mark where the focus is, or takes it away.
    void refreshFocusMark();

    SaveTypeNames saveTypeNames_;
    ScreenElements elements_;
    FocusMark focusMark_;
    // The screen the mark was drawn on.
    std::uint64_t markedScreen_ = 0;
    bool keyboardFocus_ = false;
    // Where a click from the keyboard put the pointer, until the real one moves.
    std::optional<std::pair<int, int>> keyedPointer_;
    bool keyedPress_ = false;
};
