#pragma once
// The real outside world: a fixed Qt window showing the canvas, the program's
// own event queue fed by Qt's handlers, timing, tones and Qt dialogs.

#include "ui/ScreenServices.h"

#include <memory>

class QAccessibleEvent;

class QtServices : public ScreenServices {
public:
    // A tone call returns this long before its tone's end. The sound keeps
    // playing to the end, and a tone asked for right after the return joins
    // it there: its sound reaches the server that much ahead of time. A
    // server that plays in periods of about 11 ms (PipeWire) takes a period
    // or more of that ahead for itself; 15 ms left a busy moment of a few
    // milliseconds to drop a period inside a run of tones.
    static constexpr int kToneReturnsEarlyMs = 30;

    QtServices();
    ~QtServices() override;

    // Where the accessibility events of the drawn screens go in place of
    // Qt's own passing-on, which needs a listening screen reader: for tests.
    void tellAccessibilityTo(void (*sink)(QAccessibleEvent* event));

    Canvas& canvas() override;
    ScreenSize screenSize() override;
    void setWindowTitle(const std::string& title) override;
    void openWindow(int x, int y, int outerWidth, int outerHeight) override;
    void closeWindow() override;
    WindowFrame windowFrame() override;
    void moveWindow(int x, int y) override;
    void showWindow(ShowMode mode) override;
    void enableWindow() override;
    void disableWindow() override;
    void setPointerPosition(int screenX, int screenY) override;
    void setCursorShape(CursorShape shape) override;
    void pause(int ticks) override;
    void tone(int frequency, int ticks) override;
    void beep() override;
    int randomInt(int n) override;
    std::string todayText() override;
    std::optional<std::uint64_t> freeDiskBytes(const std::string& folder) override;
    bool canAllocate(std::size_t bytes) override;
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
    bool printingAvailable() override;
    std::unique_ptr<Printer> printerDialog(const std::string& documentName) override;
    bool fontDialog(Printer& printer, FontRequest& request) override;

protected:
    int showAlert(const AlertBoxLayout& layout) override;
    Event waitInput() override;
    Event pollInput() override;
    int pointerX() override;
    int pointerY() override;
    int pointerButtons() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
