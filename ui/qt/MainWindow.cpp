#include "ui/qt/MainWindow.h"

#include "ui/Canvas.h"
#include "ui/qt/InputQueue.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

int buttonBits(Qt::MouseButtons buttons)
{
    int bits = 0;
    if (buttons & Qt::LeftButton) bits |= 1;
    if (buttons & Qt::RightButton) bits |= 2;
    if (buttons & Qt::MiddleButton) bits |= 4;
    return bits;
}

MainWindow::MainWindow(const Canvas& canvas, InputQueue& input)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      canvas_(canvas),
      input_(input)
{
    setFixedSize(Canvas::kWidth, Canvas::kHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel comes from the canvas, so Qt need not clear anything first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void MainWindow::pressElement(int index)
{
    input_.push(EventKind::Activate, index);
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    const QImage image(reinterpret_cast<const uchar*>(canvas_.bits()), Canvas::kWidth, Canvas::kHeight,
                       Canvas::kWidth * 4, QImage::Format_RGB32);
    QPainter painter(this);
    // Without smooth transformation a whole-number device pixel ratio scales
    // by repeating pixels, so the drawing stays crisp on high-DPI screens.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect canvasRect(0, 0, Canvas::kWidth, Canvas::kHeight);
    const QRect shown = event->rect() & canvasRect;
    painter.drawImage(shown, image, shown);
    // Beyond the canvas only for the moment a Wayland compositor insists on a
    // larger size (FixedSize).
    for (const QRect& beyond : QRegion(event->rect()) - canvasRect) painter.fillRect(beyond, palette().window());
}

void MainWindow::mouseMessage(QMouseEvent* event, bool pressing, bool move, bool doubleClick)
{
    const QPoint at = event->position().toPoint();
    const int pressed = pressing ? buttonBits(event->button()) : 0;
    input_.pushMouse(at.x(), at.y(), buttonBits(event->buttons()), pressed, move, doubleClick);
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    mouseMessage(event, true, false);
}
void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    mouseMessage(event, false, false);
}
void MainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press; the desktop's interval and
    // distance decide what is a double click.
    mouseMessage(event, true, false, true);
}
void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    mouseMessage(event, false, true);
}

KeyCode keyCode(int qtKey)
{
    switch (qtKey) {
        case Qt::Key_Escape:
            return KeyCode::Escape;
        case Qt::Key_Space:
            return KeyCode::Space;
        case Qt::Key_Up:
            return KeyCode::Up;
        case Qt::Key_Down:
            return KeyCode::Down;
        case Qt::Key_Left:
            return KeyCode::Left;
        case Qt::Key_Right:
            return KeyCode::Right;
        case Qt::Key_PageUp:
            return KeyCode::PageUp;
        case Qt::Key_PageDown:
            return KeyCode::PageDown;
        case Qt::Key_1:
            return KeyCode::Digit1;
        case Qt::Key_2:
            return KeyCode::Digit2;
        case Qt::Key_3:
            return KeyCode::Digit3;
        case Qt::Key_4:
            return KeyCode::Digit4;
        case Qt::Key_Tab:
            return KeyCode::Tab;
        case Qt::Key_Backtab:
            return KeyCode::BackTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return KeyCode::Enter;
        case Qt::Key_Backspace:
            return KeyCode::Backspace;
        default:
            return KeyCode::Other;
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Qt tells a repetition by the press that follows its release; while the
    // program is busy that press may not have arrived yet, and Qt then
    // reports both as real. Their common timestamp still tells.
    const bool repeated = event->isAutoRepeat() || (event->timestamp() != 0 && event->key() == releasedKey_ &&
                                                    event->timestamp() == releasedAt_);
    KeyCode code = keyCode(event->key());
    if (code == KeyCode::Tab && (event->modifiers() & Qt::ShiftModifier)) code = KeyCode::BackTab;
    char32_t character = 0;
    if (code == KeyCode::Other) {
        character = typedCharacter(*event);
        if (character != 0) code = KeyCode::Character;
    }
    input_.pushKey(code, repeated, character);
}

char32_t typedCharacter(const QKeyEvent& event)
{
    // Shortcuts of the desktop type nothing.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    const QList<uint> codePoints = event.text().toUcs4();
    if (codePoints.size() != 1) return 0;
    const QChar::Category category = QChar::category(codePoints.front());
    if (category >= QChar::Other_Control && category <= QChar::Other_NotAssigned) return 0;
    if (QChar::isSpace(codePoints.front())) return 0;
    return static_cast<char32_t>(codePoints.front());
}

bool MainWindow::focusNextPrevChild(bool)
{
    // The window has no children: Tab and Shift+Tab are the screens' own keys.
    return false;
}

void MainWindow::keyReleaseEvent(QKeyEvent* event)
{
    // Every release, the ones between repetitions too, drops the repetition
    // that waits; the next one takes its place, so only the last release
    // leaves none behind.
    releasedKey_ = event->key();
    releasedAt_ = event->timestamp();
    input_.releaseKey(keyCode(event->key()));
}

void MainWindow::wheelEvent(QWheelEvent* event)
{
    // Qt counts a notch as 120 eighths of a degree, positive away from the
    // user; the program counts notches towards the user.
    constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
    const QPoint at = event->position().toPoint();
    input_.setPosition(at.x(), at.y());
    wheelRest_ -= event->angleDelta().y();
    const int steps = wheelRest_ / kNotch;
    wheelRest_ -= steps * kNotch;
    input_.pushWheel(steps);
    event->accept();
}

void MainWindow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // The pointer is elsewhere: nothing of the window is under it any more.
    // While a button is held the window keeps getting the pointer's moves.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) input_.setPosition(-1, -1);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    input_.push(EventKind::CloseRequest);
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool restored = (change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized);
    if (restored) input_.push(EventKind::Redraw);
}
