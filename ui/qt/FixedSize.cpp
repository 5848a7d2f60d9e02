#include "ui/qt/FixedSize.h"

#include "ui/qt/WindowSystem.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr Qt::WindowStates kLarger = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

FixedSize::FixedSize(QWidget& window) : window_(window), size_(window.size())
{
    window.installEventFilter(this);
}

bool FixedSize::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_) return false;
    switch (event->type()) {
        case QEvent::Show:
            if (!watchingStates_ && window_.windowHandle()) {
                watchingStates_ = true;
                size_ = window_.size();
                // Sent while the request is made, before any answer of the
                // window system: the earliest moment to take it back.
                connect(window_.windowHandle(), &QWindow::windowStateChanged, this,
                        [this](Qt::WindowState) { refuseLargerStates(); });
            }
            break;
        case QEvent::WindowStateChange:
            refuseLargerStates();
            break;
        case QEvent::Resize:
            if (lifted_ && window_.size() == size_ && !(window_.windowState() & kLarger)) {
                lifted_ = false;
                window_.setFixedSize(size_);
            }
            break;
        default:
            break;
    }
    return false;
}

void FixedSize::refuseLargerStates()
{
    QWindow* handle = window_.windowHandle();
    if (!handle || !(handle->windowStates() & kLarger)) return;
    if (!clientControlsWindows() && !lifted_) {
        lifted_ = true;
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // Asked for once the window system's answer has been applied: Qt's
    // Wayland client sends only what differs from the state it applied last.
    QTimer::singleShot(0, this, [this] {
        if (QWindow* shown = window_.windowHandle(); shown && (shown->windowStates() & kLarger))
            shown->setWindowStates(shown->windowStates() & ~kLarger);
    });
}
