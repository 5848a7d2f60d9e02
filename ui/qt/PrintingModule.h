#pragma once
// Printing lives in a module of its own, loaded when the program first
// prints: Qt's printing support (and the print system's libraries it pulls
// in) would otherwise be loaded and relocated at every start, for a screen
// that prints nothing.

#include "ui/ScreenServices.h"

#include <QString>

class QWidget;

// The module's one entry: shows the print dialog, preset to print the named
// document into pdfFile, and returns the printer chosen, or null when the
// dialog was cancelled.
using OpenPrintDialog = Printer* (*)(const QString& documentName, const QString& pdfFile, QWidget* owner);
inline constexpr const char* kOpenPrintDialogName = "lernquirlOpenPrintDialog";

// The file name of the module, and the folder it is installed in, relative to
// the program's own folder; a program that is not installed (the build
// folder) finds it beside itself.
inline constexpr const char* kPrintingModuleFile = "lernquirl-printing.so";
QString installedPrintingModuleFolder();

// The entry, loaded on the first call from beside the program or from where it
// is installed; null when the module is missing or damaged (then printing
// cannot be offered). The module stays loaded while the program runs.
OpenPrintDialog printDialogEntry();
// For programs not installed beside the module (the tests): the module's file.
void usePrintingModuleFile(const QString& file);
