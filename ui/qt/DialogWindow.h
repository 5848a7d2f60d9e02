#pragma once
// A dialog window of the program: a separate top-level window with static
// texts, push buttons and edit fields at fixed client positions. It runs no
// loop of its own: push buttons report to the program's event queue, which
// the program reads with waitEvent. While it is open the program's other
// windows take no input, and it stays above its owner.

#include "ui/Palette.h"
#include "ui/ScreenServices.h"
#include "ui/qt/FixedSize.h"

#include <QWidget>

#include <memory>
#include <vector>

class InputQueue;

class DialogWindow : public QWidget {
public:
    // x, y, width and height are the outer frame in screen pixels, as laid
    // out for a classic frame; the client area is what that frame leaves,
    // fixed, whatever frame the window manager adds. An empty title gives a
    // window without a title bar or frame. A titled dialog has no close
    // button: the program's dialogs are left only through their buttons. The
    // owner (the main window, or none while it is minimised) keeps the dialog
    // above it.
    DialogWindow(const QString& title, const QRect& frame, InputQueue& input, QWidget* owner);
    ~DialogWindow() override;

    void addControl(ControlKind kind, const QString& text, int id, const QRect& rect);
    // Shows the dialog with the focus on its first edit field (or, without
    // one, its first button), unless an edit field already has it.
    void showWithFocus();
    void setBackground(Colour colour);

    QWidget* control(int id) const;
    QString controlText(int id) const;
    void setControlText(int id, const QString& text);
    void focusControl(int id);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Control {
        int id = 0;
        ControlKind kind = ControlKind::LeftText;
        std::unique_ptr<QWidget> widget;
    };
    InputQueue& input_;
    bool titled_ = true;
    std::vector<Control> controls_;
    // Never maximised or full screen: the controls sit at fixed places.
    FixedSize fixedSize_{*this};
};
