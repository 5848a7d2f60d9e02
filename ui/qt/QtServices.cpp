#include "ui/qt/QtServices.h"

// Placeholder backend until the real window lands.
struct QtServices::Impl {
    Canvas canvas;
};

QtServices::QtServices() : impl_(std::make_unique<Impl>()) {}
QtServices::~QtServices() = default;
Canvas& QtServices::canvas() { return impl_->canvas; }
ScreenSize QtServices::screenSize() { return {1024, 768}; }
void QtServices::setWindowTitle(const std::string&) {}
void QtServices::openWindow(int, int, int, int) {}
void QtServices::closeWindow() {}
WindowFrame QtServices::windowFrame() { return {0, 0, 640, 441}; }
void QtServices::moveWindow(int, int) {}
void QtServices::showWindow(ShowMode) {}
void QtServices::enableWindow() {}
void QtServices::disableWindow() {}
Event QtServices::waitEvent() { return {EventKind::CloseRequest, 0}; }
Event QtServices::pollEvent() { return {}; }
int QtServices::mouseX() { return 0; }
int QtServices::mouseY() { return 0; }
int QtServices::mouseButtons() { return 0; }
void QtServices::setPointerPosition(int, int) {}
void QtServices::setCursorShape(CursorShape) {}
void QtServices::pause(int) {}
void QtServices::tone(int, int) {}
void QtServices::beep() {}
int QtServices::randomInt(int) { return 0; }
std::string QtServices::todayText() { return "01.01.2000"; }
std::uint64_t QtServices::freeDiskBytes(const std::string&) { return 1u << 30; }
bool QtServices::canAllocate(std::size_t) { return true; }
std::string QtServices::fileSelector(const std::string&, const std::string&) { return {}; }
void QtServices::openDialog(int, int, int, int, int, const std::string&) {}
void QtServices::createControl(int, const std::string&, int, int, int, int, int, ControlKind) {}
void QtServices::showDialog(int) {}
void QtServices::setDialogBackground(int, Colour) {}
std::string QtServices::getControlText(int, int) { return {}; }
void QtServices::setControlText(int, int, const std::string&) {}
void QtServices::closeDialog(int) {}
std::unique_ptr<Printer> QtServices::printerDialog(const std::string&) { return nullptr; }
bool QtServices::fontDialog(Printer&, FontRequest&) { return false; }
int QtServices::showAlert(const AlertBoxLayout& layout) { return layout.escapeButton(); }
