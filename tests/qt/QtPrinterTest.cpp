// Printing through the real printer device into a PDF file, read back with
// pdftotext; and the print dialog's preset PDF output.

#include "ui/qt/printing/QtPrinter.h"
#include "ui/qt/QtServices.h"

#include "PdfReading.h"
#include "QtTestSupport.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Prints through QtPrinter into a PDF in a temporary folder and reads the pages back as text, then
// answers the print dialog and looks at the output file it has preset. A printing test starts the
// document, selects a font before it draws, ends each page with newPage() and reads the file only
// after endDocument(). The dialog tests queue their answer first, because printerDialog() blocks
// until the dialog is closed. They also control the home folder, on which the proposed path
// depends.
class QtPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        pdf = folder.filePath(QStringLiteral("liste.pdf"));
        // Set before any document is started, so that the output goes into the file and not to a
        // printer of the machine.
        printer.device().setOutputFormat(QPrinter::PdfFormat);
        printer.device().setOutputFileName(pdf);
    }

    QTemporaryDir folder;
    QString pdf;
    // Declared after the folder and so destroyed before it: the printer is gone when the folder is
    // removed.
    QtPrinter printer;
};

TEST_F(QtPrinting, TwoPagesWithGermanTextOnTheRightPage)
{
    EXPECT_EQ(printer.deviceVerticalDpi(), 360);
    printer.startDocument("liste.LQO");
    // A size of 12 points in device pixels: 12 * 360 / 72 = 60 at 360 dpi.
    printer.selectFont({"DejaVu Sans", 12 * 360 / 72});
    printer.setBackgroundMode(BackgroundMode::Transparent);
    printer.drawText(200, 100, std::string("Äpfel und Birnen: Maß, Größe, 5 €"));
    printer.drawText(200, 320, std::string("Übung"));
    printer.newPage();
    printer.drawText(200, 130, std::string("Zweite Seite: süß"));
    printer.selectFont({});
    printer.newPage();
    printer.endDocument();

    ASSERT_TRUE(QFileInfo::exists(pdf));
    // newPage() ends a page, and the second call, right before the end of the document, adds no
    // empty third one.
    EXPECT_EQ(pageCount(pdf), 2);
    const QString first = pageText(pdf, 1, PdfText::Layout);
    const QString second = pageText(pdf, 2, PdfText::Layout);
    EXPECT_TRUE(first.contains(QString::fromUtf8("Äpfel und Birnen: Maß, Größe, 5 €"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QString::fromUtf8("Übung")));
    EXPECT_FALSE(first.contains(QStringLiteral("Zweite")));
    EXPECT_TRUE(second.contains(QString::fromUtf8("Zweite Seite: süß"))) << second.toStdString();
    // Lines 220 device pixels apart stand apart on the page, in order.
    const int apples = first.indexOf(QString::fromUtf8("Äpfel"));
    const int exercise = first.indexOf(QString::fromUtf8("Übung"));
    EXPECT_LT(apples, exercise);
    // 220 pixels at 360 dpi are 44 points, far more than the 12 point text needs, so the layout
    // text must show a line break between the two.
    EXPECT_TRUE(first.mid(apples, exercise - apples).contains(QLatin1Char('\n')));
}

TEST_F(QtPrinting, PageEndedTwiceLeavesAnEmptyPage)
{
    printer.startDocument("leer");
    printer.selectFont({"DejaVu Sans", 50});
    printer.drawText(200, 100, "Eins");
    printer.newPage();
    printer.newPage();
    printer.endDocument();
    // The second newPage() ends a page on which nothing was drawn, and that page still counts.
    EXPECT_EQ(pageCount(pdf), 2);
    EXPECT_TRUE(pageText(pdf, 2, PdfText::Layout).trimmed().isEmpty());
}

TEST(QtPrintDialog, PresetsAPdfNamedAfterTheDocumentAndCancelGivesNone)
{
    // Created before the services, so that the dialog proposes a path in this home and not in the
    // real one.
    PrivateHome home;
    ASSERT_TRUE(home.isValid());
    QtServices services;

    later(100, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    EXPECT_EQ(services.printerDialog("vokabeln.LQO"), nullptr);

    later(100, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    const std::unique_ptr<Printer> printer = services.printerDialog("vokabeln.LQO");
    ASSERT_NE(printer, nullptr);
    auto* qtPrinter = dynamic_cast<QtPrinter*>(printer.get());
    ASSERT_NE(qtPrinter, nullptr);
    // The ending is added to the whole document name and does not replace .LQO.
    EXPECT_TRUE(qtPrinter->device().outputFileName().endsWith(QStringLiteral("/vokabeln.LQO.pdf")));
    EXPECT_TRUE(qtPrinter->device().outputFileName().startsWith(home.path()));
    EXPECT_EQ(printer->deviceVerticalDpi(), 360);
}

// Without HOME, Qt's documents folder would be /Documents: nothing is
// created there, and the PDF is proposed in the current folder.
TEST(QtPrintDialog, WithoutAHomeNothingIsCreatedOutsideTheUsersFolders)
{
    QTemporaryDir current;
    ASSERT_TRUE(current.isValid());
    const QString before = QDir::currentPath();
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    QDir::setCurrent(current.path());
    const QString rootDocuments = QDir::rootPath() + QStringLiteral("Documents");
    // The machine may already have such a folder, so the state before is compared with the state
    // after.
    const bool documentsWereThere = QFileInfo::exists(rootDocuments);

    QtServices services;
    later(100, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    const std::unique_ptr<Printer> printer = services.printerDialog("vokabeln.LQO");

    // The folder and the environment are put back before the first ASSERT, which would leave the
    // test at once on failure and pass the changes on to later tests.
    QDir::setCurrent(before);
    qputenv("HOME", oldHome);
    // Left unset if it was unset or empty before.
    if (!oldConfig.isEmpty()) qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(QFileInfo::exists(rootDocuments), documentsWereThere) << "a folder in the root folder was created";
    ASSERT_NE(printer, nullptr);
    auto* qtPrinter = dynamic_cast<QtPrinter*>(printer.get());
    ASSERT_NE(qtPrinter, nullptr);
    const QString folder = QFileInfo(qtPrinter->device().outputFileName()).absolutePath();
    // Both sides are made canonical, since the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QFileInfo(folder).canonicalFilePath(), QFileInfo(current.path()).canonicalFilePath());
}

}  // namespace
