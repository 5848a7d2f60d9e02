#pragma once
// Keeps a fixed-size top-level window at its size when the window system asks
// for a maximised or full-screen state. On X11 the request is simply taken
// back. Qt's own Wayland title bar offers to maximise even a fixed-size window
// and asks the compositor at once; weston then ends the connection unless the
// window takes the size it was given. There the window takes it for as long
// as the compositor insists, asks for its normal state back at once, and is
// fixed again when the normal size returns.

#include <QObject>
#include <QSize>

class QWidget;

class FixedSize : public QObject {
public:
    // Watches the window from its first show on; a member of the window.
    explicit FixedSize(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refuseLargerStates();

    QWidget& window_;
    QSize size_;
    bool watchingStates_ = false;
    bool lifted_ = false;
};
