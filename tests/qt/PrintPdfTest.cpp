// The learning file printed through the real print and font dialogs into a
// PDF file, read back with pdftotext.

#include "app/StartUp.h"
#include "base/TextFile.h"
#include "core/App.h"
#include "core/LearnFile.h"
#include "core/PrintLearnFile.h"
#include "store/LearnFileFormat.h"
#include "ui/qt/AlertDialog.h"
#include "ui/qt/QtServices.h"

#include "PdfReading.h"
#include "QtTestSupport.h"
#include "TestApp.h"

#include <QDirIterator>
#include <QFontDialog>
#include <QPrintDialog>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Walks the folder and its subfolders and returns the path of the first file with that name. No
// match gives a null QString, which the callers catch with isEmpty() before they hand the path to
// the PDF tools.
QString findFile(const QString& folder, const QString& name)
{
    QDirIterator it(folder, {name}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

// Answers the three dialogs of a printout as they come up: the order question
// with its default button "Orginal", the print dialog with its preset PDF
// file, the font dialog with a 12-point sans.
class DialogAnswerer {
public:
    // Looks for a dialog every 50 ms. The timer fires inside the event loop a modal dialog runs,
    // so the object has to exist before the printing call and stay alive until that call returns.
    DialogAnswerer()
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }
    // The dialogs in the order they were answered. A dialog that came twice or out of turn changes
    // this list and so fails the comparison in the test.
    std::vector<std::string> answered;

private:
    // Handles at most one dialog per tick, the one that is modal at that moment. A tick without a
    // modal widget, or with one of another type, does nothing and leaves it to the next tick.
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* alert = dynamic_cast<AlertDialog*>(modal)) {
            answered.push_back("order");
            // The key goes to the widget with the focus, so the default button is chosen by the
            // keyboard as a user would do it. The dialog itself gets the key only when nothing in
            // it has the focus.
            sendKey(alert->focusWidget() ? alert->focusWidget() : alert, Qt::Key_Return);
        } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            answered.push_back("printer");
            print->accept();
        } else if (auto* font = qobject_cast<QFontDialog*>(modal)) {
            answered.push_back("font");
            font->setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 12));
            font->accept();
        }
    }
    QTimer timer_;
};

TEST(PrintPdf, LearningFileOnTwoPages)
{
    PrivateHome home;
    ASSERT_TRUE(home.isValid());

    QtServices services;
    App app(services);
    prepareApp(app);
    RecordStore& store = app.store;
    store.definition1 = std::string("Deutsch – Grundwortschatz");
    store.definition2 = std::string("Englisch – Übersetzung");
    store.currentFileName = "basis.LQO";
    // One record more than the first page takes: the checks below expect record 25 on page one and
    // record 26 alone on page two.
    store.recordCount = 26;
    for (int i = 1; i <= 26; ++i) {
        char number[8];
        // Three digits and the terminator take four of the eight bytes. The fixed width keeps the
        // searches below exact: "size001" cannot be found inside another record's text, as "size1"
        // would be in "size10".
        std::snprintf(number, sizeof number, "%03d", i);
        store.record(i).text1 = std::string("Größe") + number;
        store.record(i).text2 = std::string("size") + number;
    }
    store.rebuildIndex();

    DialogAnswerer answerer;
    printLearnFile(app);
    EXPECT_EQ(answerer.answered, (std::vector<std::string>{"order", "printer", "font"}));

    const QString pdf = findFile(home.path(), QStringLiteral("basis.LQO.pdf"));
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF printed";
    EXPECT_EQ(pageCount(pdf), 2);
    const QString first = pageText(pdf, 1);
    const QString second = pageText(pdf, 2);
    // simplified() turns each run of blanks and line breaks into one blank, so the spacing
    // pdftotext puts between the words does not matter here.
    EXPECT_TRUE(first.simplified().contains(QString::fromUtf8("basis.LQO mit 26 Datensätzen.")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QString::fromStdString(services.todayText())));
    EXPECT_TRUE(first.contains(QString::fromUtf8("Englisch – Übersetzung")));
    EXPECT_TRUE(first.contains(QString::fromUtf8("Größe025")));
    EXPECT_FALSE(first.contains(QStringLiteral("size026")));
    EXPECT_TRUE(second.contains(QString::fromUtf8("Größe026"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("size026")));
    // In the extracted text the first text of record 1 comes before its second text, as the order
    // question was answered with its default button.
    EXPECT_LT(first.indexOf(QString::fromUtf8("Größe001")), first.indexOf(QStringLiteral("size001")));
    // Fatal on purpose: the next line reads through the value, which would be undefined if no font
    // had been kept.
    ASSERT_TRUE(app.lastPrintFont);
    EXPECT_EQ(app.lastPrintFont->height, 12) << "kept in points";
}

// Prints a learning file whose words need many different letters and looks for samples of them in
// the PDF's text. A letter lost on the way to the PDF makes its word fail.
TEST(PrintPdf, EveryScriptReachesThePdf)
{
    PrivateHome home;
    ASSERT_TRUE(home.isValid());

    TempDir dir;
    // The test data is copied under a Cyrillic name, so the file name takes the same way as the
    // words: into the name of the PDF, searched for below, and onto the page, where it is the
    // first word looked for.
    const std::string path = dir.write("Слова.LQO", readFileBytes(testDataPath("Schriften.LQO"), kMaxFileBytes));
    QtServices services;
    App app(services);
    prepareApp(app);
    ASSERT_TRUE(loadLearnFileFrom(app, path));
    app.store.rebuildIndex();

    DialogAnswerer answerer;
    printLearnFile(app);
    const QString pdf = findFile(home.path(), QString::fromUtf8("Слова.LQO.pdf"));
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF printed";
    const QString text = pageText(pdf, 1);
    // Samples in Cyrillic, Greek, Polish, Czech, Turkish and Japanese. Each is checked on its own,
    // so one failure names its word and the others are still tried.
    for (const char* word : {"Слова.LQO", "дом", "θάλασσα", "Ωκεανός", "łódź", "Člověk", "řeka", "ağaç", "Şehir",
                             "ışık", "日本語", "猫"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << text.toStdString();
    }
}

}  // namespace
