#include "ui/qt/PrintingModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

QString& chosenModuleFile()
{
    static QString file;
    return file;
}

// Only the program's own folders are searched, never the library path of the
// environment: what prints is the module installed with the program.
QStringList candidateFiles()
{
    if (!chosenModuleFile().isEmpty()) return {chosenModuleFile()};
    const QDir own(QCoreApplication::applicationDirPath());
    const QString name = QString::fromLatin1(kPrintingModuleFile);
    return {own.filePath(name), QDir(own.filePath(installedPrintingModuleFolder())).filePath(name)};
}

OpenPrintDialog loadEntry()
{
    for (const QString& file : candidateFiles()) {
        if (!QFileInfo(file).isFile()) continue;
        // Never unloaded: printers it made live on in the program.
        auto* library = new QLibrary(file);
        if (auto entry = reinterpret_cast<OpenPrintDialog>(library->resolve(kOpenPrintDialogName))) return entry;
        delete library;
    }
    return nullptr;
}

}  // namespace

QString installedPrintingModuleFolder()
{
    return QString::fromUtf8(LERNQUIRL_PRINTING_MODULE_FOLDER);
}

OpenPrintDialog printDialogEntry()
{
    static const OpenPrintDialog entry = loadEntry();
    return entry;
}

void usePrintingModuleFile(const QString& file)
{
    chosenModuleFile() = file;
}
