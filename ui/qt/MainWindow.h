#pragma once
// The program's one main window: a fixed 638 x 420 client area that shows the
// canvas and feeds the input queue. It never closes by itself; the close
// button becomes a CloseRequest event for the program to decide.

#include "ui/ScreenServices.h"
#include "ui/qt/FixedSize.h"

#include <QWidget>

class Canvas;
class InputQueue;

class MainWindow : public QWidget {
public:
    MainWindow(const Canvas& canvas, InputQueue& input);

    // The program's side, which the window's accessible interface reads.
    void setServices(const ScreenServices* services) { services_ = services; }
    const ScreenServices* services() const { return services_; }
    // Assistive technology pressed the element with that index.
    void pressElement(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

private:
    void mouseMessage(QMouseEvent* event, bool pressing, bool move, bool doubleClick = false);

    const Canvas& canvas_;
    InputQueue& input_;
    const ScreenServices* services_ = nullptr;
    // Eighths of a degree turned on a fine-grained wheel and not yet a whole notch.
    int wheelRest_ = 0;
    // Never maximised or full screen: the client area is the canvas.
    FixedSize fixedSize_{*this};
    // The last key let go and when: X repeats a held key as a release and a
    // press with one timestamp.
    int releasedKey_ = 0;
    quint64 releasedAt_ = 0;
};

// The program's key of a Qt key; KeyCode::Other for keys the screens ignore.
KeyCode keyCode(int qtKey);
// The one printable character a key press types, 0 for none.
char32_t typedCharacter(const QKeyEvent& event);

// The program's button bits (1 left, 2 right, 4 middle) of Qt's buttons.
int buttonBits(Qt::MouseButtons buttons);
