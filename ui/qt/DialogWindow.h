#pragma once
// A dialog window of the program: a separate top-level window with static
// texts, push buttons and edit fields at fixed client positions. It runs no
// loop of its own: push buttons and the close button report to the program's
// event queue, which the program reads with waitEvent.

#include "ui/Palette.h"
#include "ui/ScreenServices.h"

#include <QWidget>

#include <memory>
#include <vector>

class InputQueue;

class DialogWindow : public QWidget {
public:
    // x, y, width and height are the outer frame in screen pixels. An empty
    // title gives a window without a title bar.
    DialogWindow(const QString& title, const QRect& frame, InputQueue& input);
    ~DialogWindow() override;

    void addControl(ControlKind kind, const QString& text, int id, const QRect& rect);
    // Shows the dialog with the focus on its first edit field (or, without
    // one, its first button), unless an edit field already has it.
    void showWithFocus();
    void setBackground(Colour colour);

    QWidget* control(int id) const;
    QString controlText(int id) const;
    void setControlText(int id, const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void fitFrame();

    struct Control {
        int id = 0;
        ControlKind kind = ControlKind::LeftText;
        std::unique_ptr<QWidget> widget;
    };
    InputQueue& input_;
    QRect frame_;
    bool titled_ = true;
    std::vector<Control> controls_;
};
