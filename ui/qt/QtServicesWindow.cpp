#include "ui/qt/QtServicesImpl.h"

#include "base/Utf8.h"
#include "ui/QtText.h"
#include "ui/qt/WindowSystem.h"

#include <QCursor>
#include <QScreen>

namespace {

constexpr std::size_t kTitleLimit = 127;

}  // namespace

QtServices::QtServices() : impl_(std::make_unique<Impl>())
{
    impl_->window.setServices(this);
}
QtServices::~QtServices() = default;

void QtServices::tellAccessibilityTo(void (*sink)(QAccessibleEvent* event))
{
    impl_->accessibility.setSink(sink);
}

Canvas& QtServices::canvas()
{
    return impl_->canvas;
}

void QtServices::setWindowTitle(const std::string& title)
{
    impl_->window.setWindowTitle(toQString(utf8Prefix(title, kTitleLimit)));
}

void QtServices::openWindow(int x, int y, int, int)
{
    // The client area is the canvas; the outer size follows from the frame.
    impl_->window.move(x, y);
    impl_->window.show();
    bringForward(impl_->window);
    impl_->shownRevision = ~0ULL;
    impl_->serve();
}

void QtServices::closeWindow()
{
    impl_->window.hide();
}

WindowFrame QtServices::windowFrame()
{
    const QRect r = impl_->window.frameGeometry();
    return {r.left(), r.top(), r.width(), r.height()};
}

void QtServices::moveWindow(int x, int y)
{
    impl_->window.move(x, y);
}

void QtServices::showWindow(ShowMode mode)
{
    // The main window is never minimised by the program: a Wayland client
    // cannot bring its own window back, and the screen would stay empty once
    // the dialog is done. It stays where it is, behind the modal dialog that
    // takes all input, on X11 as on Wayland.
    if (mode == ShowMode::MinimisedInactive) return;
    MainWindow& window = impl_->window;
    if (window.isMinimized()) window.showNormal();
    bringForward(window);
}

void QtServices::enableWindow()
{
    impl_->window.setEnabled(true);
}
void QtServices::disableWindow()
{
    impl_->window.setEnabled(false);
}

Event QtServices::waitInput()
{
    impl_->accessibility.update(impl_->window, *this);
    impl_->runLoop(true, std::nullopt);
    return impl_->input.take();
}

Event QtServices::pollInput()
{
    impl_->accessibility.update(impl_->window, *this);
    impl_->serve();
    QCoreApplication::processEvents();
    return impl_->input.take();
}

int QtServices::pointerX()
{
    QCoreApplication::processEvents();
    return impl_->input.x();
}

int QtServices::pointerY()
{
    QCoreApplication::processEvents();
    return impl_->input.y();
}

int QtServices::pointerButtons()
{
    QCoreApplication::processEvents();
    impl_->readHeldButtons();
    return impl_->input.readButtons();
}

void QtServices::setPointerPosition(int screenX, int screenY)
{
    // Wayland lets no client move the pointer; the pointer stays where the
    // user left it.
    if (!clientControlsWindows()) return;
    QScreen* screen = impl_->window.screen();
    if (screen)
        QCursor::setPos(screen, screenX, screenY);
    else
        QCursor::setPos(screenX, screenY);
}

void QtServices::setCursorShape(CursorShape shape)
{
    // The arrow is the window's own cursor, which needs nothing loaded: the
    // hourglass is loaded from the cursor theme only when it is first shown.
    if (shape == CursorShape::Arrow) {
        impl_->window.unsetCursor();
        for (auto& [number, dialog] : impl_->dialogs) dialog->unsetCursor();
        return;
    }
    const QCursor cursor(Qt::WaitCursor);
    impl_->window.setCursor(cursor);
    for (auto& [number, dialog] : impl_->dialogs) dialog->setCursor(cursor);
    // The hourglass comes before work during which the program does not wait:
    // what is drawn so far reaches the screen now, beneath it.
    if (shape == CursorShape::Hourglass && impl_->window.isVisible()) {
        impl_->serve();
        QCoreApplication::processEvents();
    }
}
