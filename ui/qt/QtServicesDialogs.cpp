#include "ui/qt/QtServicesImpl.h"

#include "ui/FileSelectorPattern.h"
#include "ui/QtText.h"
#include "ui/qt/AlertDialog.h"
#include "ui/qt/QtTranslation.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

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
    // Qt's own widgets are needed here: saveFileSelector looks up the name field and the type list
    // among the dialog's children, and a native dialog would not offer them.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // AnyFile together with AcceptOpen also accepts a name that does not exist yet, which saving
    // needs. Since the overwrite question is switched off as well, the caller gets the path of an
    // existing file without the user having been asked.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (request.proposedName)
        dialog.selectFile(QDir(folder).filePath(pathToQString(request.fileName)));
    else
        dialog.selectFile(pathToQString(request.fileName));
}

// A missing or unusable folder falls back to the current one, which chosenPath sets after each
// choice, so such a request opens where the user last picked a file.
QString startFolder(const FileSelectorRequest& request)
{
    QString folder = pathToQString(request.folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::currentPath();
    return folder;
}

// Qt reads a name that is no valid UTF-8 with U+FFFD for its odd bytes and
// cannot give those bytes back. A chosen name holding U+FFFD that names no
// file is looked up among the folder's own names, read as Qt reads them, so
// the file proposed or chosen is the file written or read, byte for byte.
std::string nativePathOf(const QString& chosen)
{
    const std::string path = pathFromQString(chosen);
    if (!chosen.contains(QChar::ReplacementCharacter) || QFileInfo::exists(chosen)) return path;
    const QFileInfo info(chosen);
    const std::filesystem::path folder(pathFromQString(info.absolutePath()));
    std::optional<std::string> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (QFile::decodeName(QByteArray::fromStdString(name)) != info.fileName()) continue;
        // Two names that read alike: there is no telling which one was meant.
        if (found) return path;
        found = (folder / name).string();
    }
    return found.value_or(path);
}

// The chosen path, or "" on cancel; the chosen folder becomes the current one.
std::string chosenPath(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    QDir::setCurrent(QFileInfo(chosen).absolutePath());
    return nativePathOf(chosen);
}

}  // namespace

std::string QtServices::fileSelector(const std::string& pathAndPattern, const std::string& defaultName)
{
    impl_->serve();
    const FileSelectorRequest request = splitFileSelectorPattern(pathAndPattern, defaultName);
    const QString folder = startFolder(request);
    useGermanQtTexts();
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
    useGermanQtTexts();
    QFileDialog dialog(impl_->owner(), kFileSelectorTitle, folder);
    const std::vector<SaveType> types = saveTypesFor(request.pattern, saveTypeNames());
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
    // Closing a dialog of the same number first keeps the number in dialogOrder once and moves it
    // to the end: opening 1, 2 and 1 again leaves 2, 1. It also keeps the old window from becoming
    // the owner of its successor.
    closeDialog(dialog);
    impl_->dialogs[dialog] =
        std::make_unique<DialogWindow>(toQString(title), QRect(x, y, width, height), impl_->input, impl_->owner());
    impl_->dialogOrder.push_back(dialog);
}

void QtServices::createControl(int dialog, const std::string& text, int id, int x, int y, int width, int height,
                               ControlKind kind)
{
    // A number without an open dialog is passed over silently, here and in the calls below.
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
    // The caller cannot tell a closed dialog from an empty text.
    if (!window) return {};
    return fromQString(window->controlText(id));
}

void QtServices::setControlText(int dialog, int id, const std::string& text)
{
    if (DialogWindow* window = impl_->dialog(dialog)) window->setControlText(id, toQString(text));
}

void QtServices::focusControl(int dialog, int id)
{
    if (DialogWindow* window = impl_->dialog(dialog)) window->focusControl(id);
}

void QtServices::closeDialog(int dialog)
{
    // Closing a number that is not open ends here, without running Qt's events, so openDialog can
    // call this for a fresh number.
    if (impl_->dialogs.erase(dialog) == 0) return;
    std::erase(impl_->dialogOrder, dialog);
    impl_->modalClosed();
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
