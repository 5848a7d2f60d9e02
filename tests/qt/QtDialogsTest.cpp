// The real modal dialogs, answered from a timer: the alert box and the file
// selector.

#include "ui/qt/AlertDialog.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtServices.h"

#include "QtTestSupport.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Opens the alert box and the file selector through QtServices and answers them from inside their
// own modal loops. Such a call returns only once its dialog is closed, so each test queues a
// callback with later() first; the callback finds the active modal widget, notes what it shows and
// then clicks, types or closes. What it saw goes out through locals of the test, which are checked
// after the call has returned. The file selector tests share a fixture with a temporary folder of
// three files and put the process's current folder back afterwards.
QDialog* modalDialog()
{
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

// Callers index the result, so the order counts: findChildren has to yield the buttons in the
// order of the labels, with index 1 as the second label.
std::vector<QPushButton*> buttonsOf(QWidget* box)
{
    std::vector<QPushButton*> buttons;
    for (QPushButton* b : box->findChildren<QPushButton*>()) buttons.push_back(b);
    return buttons;
}

// Answers count from 1. With three labels, Escape and closing the window both have to give 3, the
// number of the last one.
TEST(QtAlertBox, ReturnsTheChosenButton)
{
    struct Row {
        const char* name;
        std::function<void(QWidget*)> answer;
        int expected;
    };
    const std::array rows = {
        Row{"click the second button",
            [](QWidget* box) {
                sendClick(buttonsOf(box).at(1), {5, 5});
            },
            2},
        Row{"Return on the focused default button",
            [](QWidget* box) { sendKey(box->focusWidget(), Qt::Key_Return); }, 1},
        Row{"Escape chooses the last button", [](QWidget* box) { sendKey(box, Qt::Key_Escape); }, 3},
        Row{"closing chooses the last button", [](QWidget* box) { box->close(); }, 3},
    };
    QtServices services;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Reset for each row, so that a box seen in an earlier row cannot satisfy the check below.
        // After the call it is only compared with null, never dereferenced.
        QWidget* seen = nullptr;
        later(30, [&] {
            seen = modalDialog();
            if (seen) row.answer(seen);
        });
        // The bar separates the lines of the message as well as the button labels. The 1 after the
        // message names the default button, which is why Return in the second row gives 1.
        const int answer =
            services.alertBox(2, std::string("Wirklich beenden?|Zweite Zeile"), 1, "  _Ja  |  Nein  |  Abbruch  ");
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(answer, row.expected);
    }
}

TEST(QtAlertBox, LooksAsTheBoxRulesSay)
{
    QtServices services;
    // Shows that the callback reached the box. Without it the test would pass with none of its
    // checks run if no dialog had come up.
    bool checked = false;
    later(30, [&] {
        QDialog* box = modalDialog();
        if (!box) return;
        checked = true;
        EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(box->palette().color(QPalette::Window), QColor(192, 192, 192));
        const std::vector<QPushButton*> buttons = buttonsOf(box);
        ASSERT_EQ(buttons.size(), 2u);
        // The two labels differ in length, so equal widths mean that the buttons are sized
        // together and not each by its own text.
        EXPECT_EQ(buttons[0]->width(), buttons[1]->width());
        // The blanks around the label are kept; only the underscore turns into Qt's shortcut mark.
        EXPECT_EQ(buttons[0]->text(), QStringLiteral("  &Weiter  "));
        // hasFocus() is true only in an active window, which a test run may not get. focusWidget()
        // names the child that would have the focus, so either one will do.
        EXPECT_TRUE(buttons[1]->hasFocus() || box->focusWidget() == buttons[1]);
        EXPECT_TRUE(buttons[1]->isDefault());
        const QRect screen = box->screen()->geometry();
        // QRect::center() rounds to whole pixels, so a centred box may be off by one.
        EXPECT_LE(std::abs(box->geometry().center().x() - screen.center().x()), 1);
        EXPECT_LE(std::abs(box->geometry().center().y() - screen.center().y()), 1);
        QStringList lines;
        // Labels without text, such as one that shows only a picture, are left out, so that just
        // the message lines are compared, in order.
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty()) lines << label->text();
        EXPECT_EQ(lines, QStringList({QStringLiteral("Die Dateien passen offenbar nicht zusammen:"),
                                      QStringLiteral("Einmal Zahlen, einmal Buchstaben !")}));
        box->reject();
    });
    services.alertBox(2, "Die Dateien passen offenbar nicht zusammen:|Einmal Zahlen, einmal Buchstaben !", 2,
                      "  _Weiter  |  Abbruch  ");
    EXPECT_TRUE(checked);
}

// A click made before the box opens must not act after it: neither its events nor a held button
// may be left once the box is answered.
TEST(QtAlertBox, DropsTheEventsThatWaited)
{
    QtServices services;
    services.openWindow(0, 0, 640, 441);
    MainWindow* window = findTopLevel<MainWindow>();
    ASSERT_NE(window, nullptr);
    // Nothing polls between this click and the alert box, so its events are still in the queue
    // when the box opens.
    sendClick(window, {20, 20});
    later(30, [] {
        if (QDialog* box = modalDialog()) box->reject();
    });
    // With a single button the last one is also the first, so rejecting the box gives 1.
    EXPECT_EQ(services.alertBox(1, "Hinweis", 1, "    OK    "), 1);
    EXPECT_EQ(services.pollEvent().kind, EventKind::None);
    EXPECT_EQ(services.mouseButtons(), 0);
    services.closeWindow();
}

// The number passed to buttonText is the place of the shortcut letter, and -1 means there is none.
// An ampersand that belongs to the label is doubled, because Qt would otherwise take it for a
// shortcut mark.
TEST(QtAlertBox, ShortcutAndAmpersandInLabels)
{
    EXPECT_EQ(AlertDialog::buttonText("Ja", 0), QStringLiteral("&Ja"));
    EXPECT_EQ(AlertDialog::buttonText("A&B", -1), QStringLiteral("A&&B"));
    // Letters outside ASCII tell characters from bytes: the first underscore follows 4 characters
    // but 5 bytes of UTF-8, the second 6 characters but 12 bytes. Mixing the two counts would put
    // the ampersand in the wrong place.
    const AlertBoxLayout layout = parseAlertBox(0, "x", 0, "Zurü_ck|Дальше_Ж");
    EXPECT_EQ(AlertDialog::buttonText(layout.labels[0], layout.shortcuts[0]), QString::fromUtf8("Zurü&ck"));
    EXPECT_EQ(AlertDialog::buttonText(layout.labels[1], layout.shortcuts[1]), QString::fromUtf8("Дальше&Ж"));
}

// Each test gets a fixture of its own, and with it a new folder and new services. Members are
// destroyed in reverse order, so the services are gone before the folder is removed.
class QtFileSelector : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Choosing a file changes the current folder of the whole process, so the old one is kept
        // here for TearDown.
        previous = QDir::currentPath();
        // The endings differ in case on purpose: the tests ask for *.LQ* and expect vokabeln.lqo
        // as well.
        for (const char* name : {"vokabeln.lqo", "Basis.LQC", "notizen.txt"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    void TearDown() override { QDir::setCurrent(previous); }

    std::string path(const char* name) const { return folder.filePath(QString::fromLatin1(name)).toStdString(); }

    // Answers the file dialog once it shows: checks it, then types the name
    // (unless empty) and presses Return, or cancels when name is null.
    void answer(const char* name, QStringList* listed = nullptr, QString* nameField = nullptr)
    {
        // Captured by value, because the parameters of answer() are gone when the timer fires. The
        // strings and lists they point to must live until the dialog has closed.
        later(50, [=] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Fileselect"));
            // This is the object name inside Qt's own file dialog; a native dialog of the platform
            // would have no such child.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            // Read before anything is typed, since typing replaces the proposed name.
            if (nameField) *nameField = edit->text();
            if (listed) *listed = listedNames(*dialog);
            if (!name) {
                dialog->reject();
                return;
            }
            if (*name) edit->setText(QString::fromUtf8(name));
            sendKey(edit, Qt::Key_Return);
        });
    }

    static QStringList listedNames(QFileDialog& dialog)
    {
        // The listing fills in the background: serve the loop until it is there.
        auto* model = dialog.findChild<QFileSystemModel*>();
        QStringList names;
        // Ends with the first round that finds a file. A folder without a match uses up all 100
        // rounds, of about 10 ms at most, before the empty list is returned.
        for (int attempt = 0; attempt < 100 && names.isEmpty(); ++attempt) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // Looked up again in each round, since a plain QModelIndex must not be kept while the
            // model may change.
            const QModelIndex root = model->index(dialog.directory().absolutePath());
            for (int row = 0; row < model->rowCount(root); ++row) {
                const QModelIndex index = model->index(row, 0, root);
                if (!model->isDir(index)) names << model->fileName(index);
            }
        }
        // Sorting makes the result independent of the model's order. It compares by case, so
        // capitals come first: Basis.LQC before notizen.txt.
        names.sort();
        return names;
    }

    QTemporaryDir folder;
    QString previous;
    QtServices services;
};

TEST_F(QtFileSelector, TypedNameGivesTheFullPathAndMakesItsFolderCurrent)
{
    QStringList listed;
    QString nameField;
    answer("neu.LQO", &listed, &nameField);
    const std::string chosen = services.fileSelector(folder.path().toStdString() + "/*.LQ*", "");
    EXPECT_EQ(chosen, path("neu.LQO"));
    // Listed regardless of case, and only what matches: learning files and the tables beside them.
    EXPECT_EQ(listed, QStringList({QStringLiteral("Basis.LQC"), QStringLiteral("notizen.txt"),
                                   QStringLiteral("vokabeln.lqo")}));
    // A pattern is not proposed as a file name, so the field starts empty.
    EXPECT_EQ(nameField, QString());
    // The temporary folder may be reached through a symbolic link, so the canonical path is
    // compared.
    EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).canonicalPath());
}

TEST_F(QtFileSelector, FoldersAndNamesInAnyScriptAreChosen)
{
    // Once such a path was taken for a cancel; now it is handed on as the
    // file system's own bytes.
    const QString polish = folder.filePath(QString::fromUtf8("Łódź"));
    const QString russian = QDir(polish).filePath(QString::fromUtf8("Русский"));
    ASSERT_TRUE(QDir().mkpath(russian));
    QFile file(QDir(russian).filePath(QString::fromUtf8("Słówka 日本.LQO")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QStringList listed;
    answer("Słówka 日本.LQO", &listed);
    const std::string native = QFile::encodeName(russian).toStdString();
    const std::string chosen = services.fileSelector(native + "/*.LQ*", "");
    EXPECT_EQ(chosen, native + "/Słówka 日本.LQO");
    // The three files of the fixture lie two levels higher and must not appear.
    EXPECT_EQ(listed, QStringList({QString::fromUtf8("Słówka 日本.LQO")}));
    EXPECT_EQ(QDir::currentPath(), QDir(russian).canonicalPath());
}

TEST_F(QtFileSelector, SavingOffersTheTypesAndTheChosenTypeGivesTheExtension)
{
    QStringList filters;
    QString renamed;
    later(50, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        filters = dialog->nameFilters();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(types, nullptr);
        // The user picks the tab table: the proposed name follows it.
        types->setCurrentIndex(1);
        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user, so it is emitted by hand.
        emit types->activated(1);
        renamed = edit->text();
        // Typed without an ending: the type chosen above supplies it, so neu becomes neu.tsv.
        edit->setText(QStringLiteral("neu"));
        sendKey(edit, Qt::Key_Return);
    });
    // The names belong to the types by position: the first to *.LQO, the second to *.tsv, the
    // third to *.csv.
    services.setSaveTypeNames({"Lernquirl-Datei", "Tabelle mit Tabulatoren", "Tabelle CSV"});
    const std::string chosen = services.saveFileSelector(path("vokabeln.LQO"), "");
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("Lernquirl-Datei (*.LQO) (")));
    EXPECT_TRUE(filters[1].startsWith(QStringLiteral("Tabelle mit Tabulatoren (*.tsv) (")));
    EXPECT_TRUE(filters[2].startsWith(QStringLiteral("Tabelle CSV (*.csv) (")));
    EXPECT_EQ(renamed, QStringLiteral("vokabeln.tsv"));
    EXPECT_EQ(chosen, path("neu.tsv"));
}

TEST_F(QtFileSelector, CancelGivesEmptyAndKeepsTheCurrentFolder)
{
    answer(nullptr);
    EXPECT_EQ(services.fileSelector(folder.path().toStdString() + "/*.LQ*", ""), "");
    EXPECT_EQ(QDir::currentPath(), previous);
}

TEST_F(QtFileSelector, QtsOwnButtonsSpeakGerman)
{
    // The translation is loaded only when the first of Qt's dialogs opens.
    QStringList buttons;
    later(50, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) buttons << button->text();
        dialog->reject();
    });
    EXPECT_EQ(services.fileSelector(folder.path().toStdString() + "/*.LQ*", ""), "");
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join(QLatin1Char('|')).toStdString();
}

// Of the 26 letters the field keeps the first 19, a to s.
TEST_F(QtFileSelector, DefaultNameIsCutTo19Characters)
{
    QString nameField;
    answer(nullptr, nullptr, &nameField);
    services.fileSelector(folder.path().toStdString() + "/*.LQO", "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(nameField, QStringLiteral("abcdefghijklmnopqrs"));
}

TEST_F(QtFileSelector, ProposedNameIsSelectedSoReturnSavesThere)
{
    QString nameField;
    QStringList listed;
    answer("", &listed, &nameField);
    // The path ends in a plain name instead of a pattern, so this name is both the proposal and
    // the only file listed.
    EXPECT_EQ(services.fileSelector(path("Basis.LQC"), ""), path("Basis.LQC"));
    EXPECT_EQ(nameField, QStringLiteral("Basis.LQC"));
    EXPECT_EQ(listed, QStringList({QStringLiteral("Basis.LQC")}));
}

TEST_F(QtFileSelector, ANameThatIsNoValidUtf8KeepsItsOwnBytes)
{
    // Opened from the command line, then saved where it came from: the
    // proposal, and the same name chosen by typing it as the selector shows it.
    const std::string raw = folder.path().toStdString() + "/bad\xff\xfename.LQO";
    // Created with fopen because QFile takes a QString, which cannot carry these two bytes
    // unchanged.
    std::FILE* file = std::fopen(raw.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    QString nameField;
    answer("", nullptr, &nameField);
    EXPECT_EQ(services.saveFileSelector(raw, ""), raw);
    EXPECT_EQ(nameField, QString::fromUtf8("bad\uFFFD\uFFFDname.LQO")) << "shown with U+FFFD";
    // The typed text no longer holds the original bytes, so the selector has to find the existing
    // file that is shown this way and return its real name.
    answer("bad\uFFFD\uFFFDname.LQO");
    EXPECT_EQ(services.fileSelector(folder.path().toStdString() + "/*.LQ*", ""), raw);
}

TEST_F(QtFileSelector, MissingFolderStartsInTheCurrentOne)
{
    // Makes the expected start folder a known one, different from the folder the test run began
    // in.
    QDir::setCurrent(folder.path());
    QString shownFolder;
    later(50, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        shownFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    services.fileSelector("/kein/solcher/ordner/*.LQ*", "");
    EXPECT_EQ(shownFolder, QDir::currentPath());
}

TEST_F(QtFileSelector, StarDotStarListsEveryFile)
{
    QStringList listed;
    answer(nullptr, &listed);
    services.fileSelector(folder.path().toStdString() + "/", "");
    // No pattern follows the slash, so all three files of the fixture count, whatever their
    // ending.
    EXPECT_EQ(listed.size(), 3);
}

}  // namespace

TEST(QtAlertBox, AScreenReaderReadsTheMessageAndTheButtonsPlainly)
{
    QtServices services;
    QString boxName;
    QStringList buttonNames;
    later(30, [&] {
        QDialog* box = modalDialog();
        if (!box) return;
        boxName = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
        for (QPushButton* button : box->findChildren<QPushButton*>())
            buttonNames << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        box->close();
    });
    services.alertBox(2, std::string("Wirklich beenden?|Zweite Zeile"), 1, "  _Ja  |  Nein  |  Abbruch  ");
    // The bar between the two lines is read as a blank, and the button names come without padding
    // or shortcut mark.
    EXPECT_EQ(boxName, QStringLiteral("Wirklich beenden? Zweite Zeile"));
    EXPECT_EQ(buttonNames, (QStringList{"Ja", "Nein", "Abbruch"}));
}
