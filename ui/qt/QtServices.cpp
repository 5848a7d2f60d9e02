#include "ui/qt/QtServices.h"

#include "ui/FileSelectorPattern.h"
#include "ui/QtText.h"
#include "ui/TextFile.h"
#include "ui/Utf8.h"
#include "ui/qt/AlertDialog.h"
#include "ui/qt/DialogWindow.h"
#include "ui/qt/InputQueue.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtPrinter.h"
#include "ui/qt/ToneGenerator.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::size_t kTitleLimit = 127;
constexpr int kDefaultPrintPoints = 12;
const QString kFileSelectorTitle = QStringLiteral("Fileselect");

// Paths inside the program are the file system's own bytes.
QString pathToQString(const std::string& nativePath)
{
    return QFile::decodeName(QByteArray::fromStdString(nativePath));
}

std::string pathFromQString(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString pdfFileFor(const std::string& documentName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) folder = QDir::homePath();
    QString name = toQString(documentName);
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name.isEmpty()) name = QStringLiteral("Lernquirl");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

}  // namespace

struct QtServices::Impl {
    Impl()
        : window(canvas, input),
          random(static_cast<std::mt19937::result_type>(Clock::now().time_since_epoch().count()))
    {
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
    }

    // Runs Qt's event loop until an event waits in the program's queue (when
    // asked to) or the deadline has passed. Blocks in between: no busy wait.
    void runLoop(bool untilEvent, std::optional<Clock::time_point> deadline)
    {
        for (;;) {
            serve();
            if (untilEvent && !input.empty()) break;
            if (deadline) {
                const auto left = std::chrono::ceil<milliseconds>(*deadline - Clock::now());
                if (left.count() <= 0) break;
                wake.start(static_cast<int>(left.count()));
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        wake.stop();
    }

    // The program draws and then waits: here the window catches up with the
    // canvas, and objects Qt let go of are freed, which its own loop would do.
    void serve()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (canvas.revision() == shownRevision || !window.isVisible()) return;
        shownRevision = canvas.revision();
        window.update();
    }

    // The window a box, selector or dialog belongs to and stays above: the
    // dialog window shown last, else the main window. A minimised main window
    // owns nothing, so that what the program waits for is not hidden with it.
    QWidget* owner()
    {
        for (auto it = dialogOrder.rbegin(); it != dialogOrder.rend(); ++it)
            if (DialogWindow* shown = dialog(*it); shown && shown->isVisible()) return shown;
        if (!window.isVisible() || window.isMinimized()) return nullptr;
        return &window;
    }

    // A modal window has closed: a press made before or during it must not
    // read as held any more.
    void modalClosed()
    {
        QCoreApplication::processEvents();
        input.clearLatch();
    }

    // The button state as every window of the program saw it.
    void readHeldButtons() { input.setHeld(buttonBits(QGuiApplication::mouseButtons())); }

    DialogWindow* dialog(int number)
    {
        const auto it = dialogs.find(number);
        return it == dialogs.end() ? nullptr : it->second.get();
    }

    Canvas canvas;
    InputQueue input;
    MainWindow window;
    unsigned long long shownRevision = ~0ULL;
    QTimer wake;
    std::mt19937 random;
    ToneGenerator tones;
    std::map<int, std::unique_ptr<DialogWindow>> dialogs;
    // Dialog numbers in the order they were opened.
    std::vector<int> dialogOrder;
    // The system's timer ticks count from here.
    Clock::time_point tickOrigin = Clock::now();
    // Where the last tone ends, on the ticks' grid.
    Clock::time_point toneEnd{};
};

QtServices::QtServices() : impl_(std::make_unique<Impl>()) {}
QtServices::~QtServices() = default;

Canvas& QtServices::canvas()
{
    return impl_->canvas;
}

ScreenSize QtServices::screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect r = screen->geometry();
    return {r.width(), r.height()};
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
    impl_->window.activateWindow();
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
    MainWindow& window = impl_->window;
    if (mode == ShowMode::MinimisedInactive) {
        window.setAttribute(Qt::WA_ShowWithoutActivating, true);
        window.showMinimized();
        window.setAttribute(Qt::WA_ShowWithoutActivating, false);
        return;
    }
    window.showNormal();
    window.raise();
    window.activateWindow();
}

void QtServices::enableWindow()
{
    impl_->window.setEnabled(true);
}
void QtServices::disableWindow()
{
    impl_->window.setEnabled(false);
}

Event QtServices::waitEvent()
{
    impl_->runLoop(true, std::nullopt);
    return impl_->input.take();
}

Event QtServices::pollEvent()
{
    impl_->serve();
    QCoreApplication::processEvents();
    return impl_->input.take();
}

int QtServices::mouseX()
{
    QCoreApplication::processEvents();
    return impl_->window.mapFromGlobal(QCursor::pos()).x();
}

int QtServices::mouseY()
{
    QCoreApplication::processEvents();
    return impl_->window.mapFromGlobal(QCursor::pos()).y();
}

int QtServices::mouseButtons()
{
    QCoreApplication::processEvents();
    impl_->readHeldButtons();
    return impl_->input.readButtons();
}

void QtServices::setPointerPosition(int screenX, int screenY)
{
    QScreen* screen = impl_->window.screen();
    if (screen)
        QCursor::setPos(screen, screenX, screenY);
    else
        QCursor::setPos(screenX, screenY);
}

void QtServices::setCursorShape(CursorShape shape)
{
    const QCursor cursor(shape == CursorShape::Hourglass ? Qt::WaitCursor : Qt::ArrowCursor);
    impl_->window.setCursor(cursor);
    for (auto& [number, dialog] : impl_->dialogs) dialog->setCursor(cursor);
}

void QtServices::pause(int ticks)
{
    impl_->runLoop(false, Clock::now() + milliseconds(kTickMs) * std::max(ticks, 0));
}

void QtServices::tone(int frequency, int ticks)
{
    // The tone lasts until the system's tick counter has advanced ticks + 1
    // times: between ticks and ticks + 1 ticks from now. A call that comes
    // before the previous tone has ended counts from that end.
    const milliseconds tick(kTickMs);
    const auto now = std::max(Clock::now(), impl_->toneEnd);
    const auto elapsedTicks = (now - impl_->tickOrigin) / tick;
    const auto end = impl_->tickOrigin + tick * (elapsedTicks + std::max(ticks, 0) + 1);
    impl_->toneEnd = end;
    // The whole tone is queued at once and the wait only serves the windows:
    // what the server still holds at the return sounds out, and the next
    // tone joins it without a gap.
    impl_->tones.play(frequency, end);
    impl_->runLoop(false, end - milliseconds(kToneReturnsEarlyMs));
}

void QtServices::beep()
{
    // The X11 bell is silent on most desktops; it stays only for one without
    // a sound server.
    if (!impl_->tones.beep()) QApplication::beep();
}

int QtServices::randomInt(int n)
{
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(impl_->random);
}

std::string QtServices::todayText()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

std::optional<std::uint64_t> QtServices::freeDiskBytes(const std::string& folder)
{
    return freeBytesIn(folder);
}

bool QtServices::canAllocate(std::size_t bytes)
{
    // A real trial, freed at once: nothing else tells whether this much can be had.
    const std::unique_ptr<std::byte[]> trial(new (std::nothrow) std::byte[bytes]);
    return trial != nullptr;
}

namespace {

// "description (wildcards)"; the details are hidden, so the description is what the user reads.
QString nameFilter(const std::string& description, const std::vector<std::string>& patterns)
{
    QStringList wildcards;
    for (const std::string& pattern : patterns) wildcards << toQString(caseBlindWildcard(pattern));
    return toQString(description) + QStringLiteral(" (") + wildcards.join(QLatin1Char(' ')) + QStringLiteral(")");
}

// The selector's dialog as the request asks, without its filters.
void prepareSelector(QFileDialog& dialog, const FileSelectorRequest& request, const QString& folder)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (request.proposedName)
        dialog.selectFile(QDir(folder).filePath(pathToQString(request.fileName)));
    else
        dialog.selectFile(pathToQString(request.fileName));
}

QString startFolder(const FileSelectorRequest& request)
{
    QString folder = pathToQString(request.folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::currentPath();
    return folder;
}

// The chosen path, or "" on cancel; the chosen folder becomes the current one.
std::string chosenPath(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    QDir::setCurrent(QFileInfo(chosen).absolutePath());
    return pathFromQString(chosen);
}

}  // namespace

std::string QtServices::fileSelector(const std::string& pathAndPattern, const std::string& defaultName)
{
    impl_->serve();
    const FileSelectorRequest request = splitFileSelectorPattern(pathAndPattern, defaultName);
    const QString folder = startFolder(request);
    QFileDialog dialog(impl_->owner(), kFileSelectorTitle, folder);
    const std::vector<std::string> patterns = openPatterns(request.pattern);
    std::string description;
    for (const std::string& pattern : patterns) description += (description.empty() ? "" : " ") + pattern;
    dialog.setNameFilter(nameFilter(description, patterns));
    prepareSelector(dialog, request, folder);
    const std::string path = chosenPath(dialog);
    impl_->modalClosed();
    return path;
}

std::string QtServices::saveFileSelector(const std::string& pathAndPattern, const std::string& defaultName)
{
    impl_->serve();
    const FileSelectorRequest request = splitFileSelectorPattern(pathAndPattern, defaultName);
    const QString folder = startFolder(request);
    QFileDialog dialog(impl_->owner(), kFileSelectorTitle, folder);
    const std::vector<SaveType> types = saveTypesFor(request.pattern);
    QStringList filters;
    for (const SaveType& type : types) filters << nameFilter(type.description, {"*" + type.extension});
    dialog.setNameFilters(filters);
    prepareSelector(dialog, request, folder);

    // Choosing another type changes the extension of the name typed so far.
    // The type list is read by position: its texts are shown without details.
    auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* typeList = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    const auto typeAt = [&](int index) -> const SaveType* {
        if (index < 0 || static_cast<std::size_t>(index) >= types.size()) return nullptr;
        return &types[static_cast<std::size_t>(index)];
    };
    if (nameEdit && typeList) {
        QObject::connect(typeList, &QComboBox::activated, &dialog, [&](int index) {
            const SaveType* type = typeAt(index);
            const std::string typed = pathFromQString(nameEdit->text());
            if (type && !typed.empty() && typed.find_first_of("*?") == std::string::npos)
                nameEdit->setText(pathToQString(withExtension(typed, type->extension)));
        });
    }

    const std::string path = chosenPath(dialog);
    impl_->modalClosed();
    const SaveType* type = typeAt(typeList ? typeList->currentIndex() : 0);
    if (path.empty() || !type) return path;
    return savePathFor(path, *type);
}

void QtServices::openDialog(int dialog, int x, int y, int width, int height, const std::string& title)
{
    closeDialog(dialog);
    impl_->dialogs[dialog] =
        std::make_unique<DialogWindow>(toQString(title), QRect(x, y, width, height), impl_->input, impl_->owner());
    impl_->dialogOrder.push_back(dialog);
}

void QtServices::createControl(int dialog, const std::string& text, int id, int x, int y, int width, int height,
                               ControlKind kind)
{
    if (DialogWindow* window = impl_->dialog(dialog))
        window->addControl(kind, toQString(text), id, QRect(x, y, width, height));
}

void QtServices::showDialog(int dialog)
{
    if (DialogWindow* window = impl_->dialog(dialog)) window->showWithFocus();
}

void QtServices::setDialogBackground(int dialog, Colour colour)
{
    if (DialogWindow* window = impl_->dialog(dialog)) window->setBackground(colour);
}

std::string QtServices::getControlText(int dialog, int id)
{
    const DialogWindow* window = impl_->dialog(dialog);
    if (!window) return {};
    return fromQString(window->controlText(id));
}

void QtServices::setControlText(int dialog, int id, const std::string& text)
{
    if (DialogWindow* window = impl_->dialog(dialog)) window->setControlText(id, toQString(text));
}

void QtServices::closeDialog(int dialog)
{
    if (impl_->dialogs.erase(dialog) == 0) return;
    std::erase(impl_->dialogOrder, dialog);
    impl_->modalClosed();
}

std::unique_ptr<Printer> QtServices::printerDialog(const std::string& documentName)
{
    impl_->serve();
    auto printer = std::make_unique<QtPrinter>();
    printer->device().setDocName(toQString(documentName));
    // Without a preset file name Qt's dialog would print to a folder and fail;
    // with one it offers printing into a PDF file beside the real printers.
    printer->device().setOutputFileName(pdfFileFor(documentName));
    QPrintDialog dialog(&printer->device(), impl_->owner());
    const int result = dialog.exec();
    impl_->modalClosed();
    if (result != QDialog::Accepted) return nullptr;
    printer->fixResolution();
    return printer;
}

bool QtServices::fontDialog(Printer&, FontRequest& request)
{
    QFontDialog dialog(impl_->owner());
    // Offer the last choice again, or a plain readable font rather than the
    // first family of the list in its smallest size.
    QFont initial = QApplication::font();
    initial.setPointSize(kDefaultPrintPoints);
    if (!request.face.empty()) {
        initial = fontFromRequest(request);
        if (request.height > 0) initial.setPointSize(request.height);
    }
    dialog.setCurrentFont(initial);
    const int result = dialog.exec();
    impl_->modalClosed();
    if (result != QDialog::Accepted) return false;
    const QFont chosen = dialog.selectedFont();
    request.face = fromQString(chosen.family());
    request.height = chosen.pointSize() > 0 ? chosen.pointSize() : chosen.pixelSize() * 72 / 96;
    request.width = 0;
    request.weight = chosen.weight();
    request.italic = chosen.italic();
    request.underline = chosen.underline();
    request.strikeOut = chosen.strikeOut();
    return true;
}

int QtServices::showAlert(const AlertBoxLayout& layout)
{
    // The events that waited are lost to the caller, as with the old box.
    impl_->input.clear();
    impl_->serve();
    AlertDialog box(layout, impl_->owner());
    const int chosen = box.exec();
    impl_->modalClosed();
    return chosen;
}
