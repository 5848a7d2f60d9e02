#include "ui/qt/MainWindow.h"

#include "ui/Canvas.h"
#include "ui/qt/InputQueue.h"

#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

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

void MainWindow::paintEvent(QPaintEvent* event)
{
    const QImage image(reinterpret_cast<const uchar*>(canvas_.bits()), Canvas::kWidth, Canvas::kHeight,
                       Canvas::kWidth * 4, QImage::Format_RGB32);
    QPainter painter(this);
    // Without smooth transformation a whole-number device pixel ratio scales
    // by repeating pixels, so the drawing stays crisp on high-DPI screens.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(event->rect(), image, event->rect());
}

void MainWindow::mouseMessage(QMouseEvent* event, bool pressing, bool move)
{
    const QPoint at = event->position().toPoint();
    const int pressed = pressing ? buttonBits(event->button()) : 0;
    input_.pushMouse(at.x(), at.y(), buttonBits(event->buttons()), pressed, move);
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
    mouseMessage(event, true, false);
}
void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    mouseMessage(event, false, true);
}

void MainWindow::keyPressEvent(QKeyEvent*)
{
    input_.push(EventKind::Key);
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
