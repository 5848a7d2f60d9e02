#pragma once
// Small helpers for the tests of the real Qt backend: find its windows and
// deliver synthetic input, and run code from a timer while a modal dialog or
// a blocking wait holds the test.

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

template <typename W>
W* findTopLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<W*>(widget); found && found->isVisible()) return found;
    return nullptr;
}

// Mouse input as the window system delivers it: the pointer moves there
// first, and the button goes through Qt's own handling, so that Qt's
// application-wide button state and its blocking of windows behind a modal
// one apply as they do to a real mouse.
inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons)
{
    QCursor::setPos(widget->mapToGlobal(at));
    QWindow* window = widget->window()->windowHandle();
    const QPoint local = widget->mapTo(widget->window(), at);
    if (type == QEvent::MouseButtonPress) QTest::mousePress(window, button, Qt::NoModifier, local);
    if (type == QEvent::MouseButtonRelease) QTest::mouseRelease(window, button, Qt::NoModifier, local);
    if (type == QEvent::MouseMove) QTest::mouseMove(window, local);
    QCoreApplication::processEvents();
}

inline void sendClick(QWidget* widget, QPoint at)
{
    sendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

inline void sendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

// Types each character as its own key press, as a keyboard would.
inline void sendText(QWidget* widget, const QString& text)
{
    for (QChar c : text) sendKey(widget, Qt::Key_unknown, Qt::NoModifier, QString(c));
}

// Runs the action once the event loop has been served for that long, from
// inside whatever loop is running then (a modal dialog's, or waitEvent's).
inline void later(int ms, std::function<void()> action)
{
    QTimer::singleShot(ms, std::move(action));
}

// The documents folder, where printing puts its PDF files, is the user's: a
// test that prints gets a home of its own, given back when the test ends,
// however it ends.
class PrivateHome {
public:
    PrivateHome() : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", dir_.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~PrivateHome()
    {
        qputenv("HOME", oldHome_);
        if (!oldConfig_.isEmpty()) qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
    QByteArray oldConfig_;
};
