// The printing module's entry, the one symbol it exports.

#include "ui/qt/PrintingModule.h"
#include "ui/qt/printing/QtPrinter.h"

#include <QPrintDialog>

#include <memory>

extern "C" Q_DECL_EXPORT Printer* lernquirlOpenPrintDialog(const QString& documentName, const QString& pdfFile,
                                                          QWidget* owner)
{
    auto printer = std::make_unique<QtPrinter>();
    printer->device().setDocName(documentName);
    // Without a preset file name Qt's dialog would print to a folder and fail;
    // with one it offers printing into a PDF file beside the real printers.
    printer->device().setOutputFileName(pdfFile);
    QPrintDialog dialog(&printer->device(), owner);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    printer->fixResolution();
    return printer.release();
}

// The loader checks the entry's type against the declaration it uses.
static_assert(std::is_same_v<decltype(&lernquirlOpenPrintDialog), OpenPrintDialog>);
