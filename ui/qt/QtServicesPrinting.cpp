#include "ui/qt/QtServicesImpl.h"

#include "ui/QtText.h"
#include "ui/qt/FontFromRequest.h"
#include "ui/qt/PrintingModule.h"
#include "ui/qt/QtTranslation.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QStandardPaths>

namespace {

constexpr int kDefaultPrintPoints = 12;

// The folder a PDF file is proposed in: the user's documents folder where it
// is there, else the home folder. Nothing is created for it. Without HOME Qt
// takes the root folder for the home, so the program's current folder is
// proposed instead; the dialog shows the name before anything is written.
QString pdfFolder()
{
    if (qEnvironmentVariableIsEmpty("HOME")) return QDir::currentPath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

QString pdfFileFor(const std::string& documentName)
{
    const QString folder = pdfFolder();
    QString name = toQString(documentName);
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name.isEmpty()) name = QStringLiteral("Lernquirl");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

}  // namespace

bool QtServices::printingAvailable()
{
    return printDialogEntry() != nullptr;
}

std::unique_ptr<Printer> QtServices::printerDialog(const std::string& documentName)
{
    impl_->serve();
    const OpenPrintDialog open = printDialogEntry();
    if (!open) return nullptr;
    useGermanQtTexts();
    std::unique_ptr<Printer> printer(open(toQString(documentName), pdfFileFor(documentName), impl_->owner()));
    impl_->modalClosed();
    return printer;
}

bool QtServices::fontDialog(Printer&, FontRequest& request)
{
    useGermanQtTexts();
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
