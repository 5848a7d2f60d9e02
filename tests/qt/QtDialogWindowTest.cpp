// Dialog windows with controls, driven from a timer while the program waits
// for its next event.

#include "base/Utf8.h"
#include "ui/qt/DialogWindow.h"
#include "ui/qt/EditField.h"
#include "ui/qt/QtServices.h"

#include "QtTestSupport.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>

namespace {

// The dialog and its delete button share the number 1. That is no clash: a control is addressed by
// dialog id and control id together. The static text has the id 21, written out where it is used.
constexpr int kDialog = 1;
constexpr int kField = 11;
constexpr int kSecondField = 12;
constexpr int kDelete = 1;
constexpr int kDone = 5;

// Gives each test a shown dialog with a button, a label, two edit fields and a second button,
// built through the same service calls the program uses.
class QtDialogWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        services.openDialog(kDialog, 40, 60, 420, 200, std::string("Datei bearbeiten oder neu anlegen"));
        // The order of creation matters to the tests. The button comes first to show that the
        // focus does not simply go to the first control, and Tab follows this order. The label
        // spans y 37 to 54 and the field below it begins at 55, so the label can name the field.
        services.createControl(kDialog, std::string("Diesen Datensatz löschen"), kDelete, 20, 5, 200, 25,
                               ControlKind::PushButton);
        services.createControl(kDialog, "Feld 1", 21, 6, 37, 300, 17, ControlKind::LeftText);
        services.createControl(kDialog, "", kField, 5, 55, 120, 26, ControlKind::EditField);
        services.createControl(kDialog, "", kSecondField, 5, 108, 300, 26, ControlKind::EditField);
        services.createControl(kDialog, "Fertig", kDone, 300, 150, 100, 25, ControlKind::PushButton);
        services.setDialogBackground(kDialog, Palette::LightGrey);
        services.showDialog(kDialog);
        // A fatal failure here or below keeps the test body from running, so the tests may use
        // window and field without checking them again.
        window = findTopLevel<DialogWindow>();
        ASSERT_NE(window, nullptr);
        field = dynamic_cast<EditField*>(window->control(kField));
        ASSERT_NE(field, nullptr);
    }

    // Holds the dialog the two pointers below lead into. They own nothing, and opening kDialog
    // again or closing it leaves them pointing at a window that is gone.
    QtServices services;
    DialogWindow* window = nullptr;
    EditField* field = nullptr;
};

TEST_F(QtDialogWindow, FrameTitleBackgroundAndFirstFocus)
{
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Datei bearbeiten oder neu anlegen"));
    // frameGeometry() includes the frame, so the position given to openDialog is that of the outer
    // corner, not of the content.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(40, 60));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(services.getControlText(kDialog, kDelete), std::string("Diesen Datensatz löschen"));
}

// Keys typed at once go into the first text, never to the delete button that
// comes first in the dialog; the button stays one Shift+Tab away.
TEST_F(QtDialogWindow, FocusStartsInTheFirstEditField)
{
    // The window's own focusWidget() is asked, not the application's, because it names the child
    // that has the focus even when the window is not the active one.
    EXPECT_EQ(window->focusWidget(), window->control(kField));
    sendText(field, QStringLiteral(" x"));
    EXPECT_EQ(services.getControlText(kDialog, kField), " x");
    EXPECT_FALSE(services.pollEvent().kind == EventKind::Command) << "no button was pressed";

    // Shown again after a redraw: a user in the second field stays there.
    window->control(kSecondField)->setFocus();
    // Showing the dialog again keeps the focus if it is in an edit field. From a button, as with
    // kDone below, it goes back to the first edit field.
    services.showDialog(kDialog);
    EXPECT_EQ(window->focusWidget(), window->control(kSecondField));
    window->control(kDone)->setFocus();
    services.showDialog(kDialog);
    EXPECT_EQ(window->focusWidget(), window->control(kField));

    // Going backwards from the field skips the static text and reaches the delete button, which
    // was created before it.
    sendKey(field, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window->focusWidget(), window->control(kDelete));
}

TEST_F(QtDialogWindow, AButtonGivesTheKeyboardBackToTheFieldTheProgramNames)
{
    auto* remove = window->control(kDelete);
    sendClick(remove, QPoint(10, 10));
    // Taking the event empties the queue, so the poll at the end of the test would see only a
    // second press.
    EXPECT_EQ(services.waitEvent().commandId, kDelete);
    EXPECT_EQ(window->focusWidget(), remove) << "a click gives the button the keyboard";
    services.focusControl(kDialog, kField);
    EXPECT_EQ(window->focusWidget(), window->control(kField));
    // Space now is a blank in the field, not a second press of the button.
    sendKey(window->focusWidget(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(services.getControlText(kDialog, kField), " ");
    EXPECT_EQ(services.pollEvent().kind, EventKind::None);
}

TEST_F(QtDialogWindow, TabFollowsCreationOrderPastStaticTexts)
{
    window->control(kDelete)->setFocus();
    // The static text 21 lies between the delete button and the first field in creation order and
    // is missing here, because Tab must pass over it.
    std::array<QWidget*, 3> expected = {window->control(kField), window->control(kSecondField),
                                        window->control(kDone)};
    for (QWidget* next : expected) {
        QWidget* from = window->focusWidget();
        ASSERT_NE(from, nullptr);
        sendKey(from, Qt::Key_Tab);
        EXPECT_EQ(window->focusWidget(), next);
    }
}

TEST_F(QtDialogWindow, TypingAndAButtonGiveTheCommandWithItsId)
{
    // The input is set to arrive while waitEvent() below is already waiting. The lambda refers to
    // the fixture, so it has to run before the test ends, and it does because the wait needs its
    // click to return.
    later(30, [&] {
        field->setFocus();
        // The letters go beyond one old code page: the Euro sign is not in Latin-1 and the Omega
        // is not in code page 1252. They must come back unchanged as UTF-8.
        sendText(field, QString::fromUtf8("Maß€Ωä"));
        sendClick(window->control(kDone), {10, 10});
    });
    const Event event = services.waitEvent();
    EXPECT_EQ(event.kind, EventKind::Command);
    EXPECT_EQ(event.commandId, kDone);
    EXPECT_EQ(services.getControlText(kDialog, kField), std::string("Maß€Ωä"));
}

TEST_F(QtDialogWindow, TypingStopsAtTheVisibleWidth)
{
    field->setFocus();
    // 60 letters stay well below the limit of 259 characters, so only the width of the field can
    // stop the typing.
    sendText(field, QString(60, QLatin1Char('W')));
    const QString text = field->text();
    EXPECT_GT(text.size(), 3);
    EXPECT_LT(text.size(), 60);
    // The two width checks together pin the limit: what was accepted fits, and one more W would
    // not. A field that stopped too early would fail the second one.
    EXPECT_LE(field->fontMetrics().horizontalAdvance(text), field->visibleWidth());
    EXPECT_GT(field->fontMetrics().horizontalAdvance(text + QLatin1Char('W')), field->visibleWidth());
}

TEST_F(QtDialogWindow, ReturnInAnEditFieldPressesNothing)
{
    field->setFocus();
    sendKey(field, Qt::Key_Return);
    // Qt has separate key codes for the Return key and the Enter key of the keypad, so both are
    // tried.
    sendKey(field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(services.pollEvent().kind, EventKind::None);
}

TEST_F(QtDialogWindow, SpaceAndReturnActivateAFocusedButton)
{
    QWidget* button = window->control(kDelete);
    sendKey(button, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // Each press is taken before the next key is sent, so the second wait cannot be satisfied by
    // the first event.
    EXPECT_EQ(services.waitEvent().commandId, kDelete);
    sendKey(button, Qt::Key_Return);
    EXPECT_EQ(services.waitEvent().commandId, kDelete);
}

// While Alt is held the keypad digits are collected, and letting Alt go turns the number into one
// character. Without a leading zero it is looked up in the DOS code page, with one in code page
// 1252: 142 gives Ä, and 0128 gives the Euro sign.
TEST_F(QtDialogWindow, AltAndKeypadNumberEntersTheCharacter)
{
    struct Row {
        const char* name;
        // A plain 0 fills the unused fourth place and is not sent. It cannot be mistaken for the
        // digit, since Qt::Key_0 has the value 0x30.
        std::array<int, 4> keys;
        const char* expectedUtf8;
    };
    // With Num Lock off the keypad sends cursor keys that stand for digits: Insert is 0, Down is
    // 2, Clear is 5 and Up is 8. So Down, Down, Clear is 225, which is ß, and Insert, Down, Down,
    // Up is 0228, which is ä. The number 013 is a carriage return and must insert nothing.
    const std::array rows = {
        Row{"DOS number, Num Lock on", {Qt::Key_1, Qt::Key_4, Qt::Key_2, 0}, "Ä"},
        Row{"DOS number, Num Lock off", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Clear, 0}, "ß"},
        Row{"leading zero takes code page 1252", {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_8}, "€"},
        Row{"leading zero, Num Lock off", {Qt::Key_Insert, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, "ä"},
        Row{"a DOS character beyond code page 1252", {Qt::Key_2, Qt::Key_2, Qt::Key_4, 0}, "α"},
        Row{"a control character", {Qt::Key_0, Qt::Key_1, Qt::Key_3, 0}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        field->clear();
        field->setFocus();
        const Qt::KeyboardModifiers held = Qt::AltModifier | Qt::KeypadModifier;
        // Alt goes down and up in separate events around the digits, because the character appears
        // only at its release.
        QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(field, &altDown);
        for (int key : row.keys)
            if (key != 0) sendKey(field, key, held);
        QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &altUp);
        EXPECT_EQ(field->text(), QString::fromUtf8(row.expectedUtf8));
    }
}

TEST_F(QtDialogWindow, ControlTextsPassInEveryScript)
{
    // The ampersand marks a shortcut in Qt's labels and buttons, so it would vanish or double if
    // it were not converted both ways. The emoji lies outside the basic plane and takes two QChar
    // units.
    const std::string text = "Grüße & mehr, Łódź, Русский, 日本語, 😀";
    services.setControlText(kDialog, kField, text);
    services.setControlText(kDialog, 21, text);
    services.setControlText(kDialog, kDone, text);
    EXPECT_EQ(services.getControlText(kDialog, kField), text);
    EXPECT_EQ(services.getControlText(kDialog, 21), text);
    EXPECT_EQ(services.getControlText(kDialog, kDone), text);
    // Asking for a control that does not exist gives an empty text.
    EXPECT_EQ(services.getControlText(kDialog, 99), "");
}

// A text from a file stays whole however long it is; typing stops at 259
// characters (and at the visible width), and a long text may be shortened.
TEST_F(QtDialogWindow, LongTextsStayWholeAndOnlyTypingIsLimited)
{
    // As long as a learning file's line may be, far beyond Qt's own limit of
    // 32767 characters for a line edit.
    for (const std::size_t length : {std::size_t(32768), std::size_t(65536)}) {
        // The ß makes the text one byte longer than it has characters and stands at the very end,
        // so a text cut short by a single character is noticed.
        const std::string fromFile = std::string(length - 1, 'x') + "ß";
        services.setControlText(kDialog, kField, fromFile);
        EXPECT_EQ(services.getControlText(kDialog, kField), fromFile) << length << " characters";
    }

    // 301 characters, more than typing may reach, yet set by the program without loss.
    const std::string longText = std::string(300, 'i') + "ä";
    services.setControlText(kDialog, kSecondField, longText);
    EXPECT_EQ(services.getControlText(kDialog, kSecondField), longText);

    auto* second = dynamic_cast<EditField*>(window->control(kSecondField));
    ASSERT_NE(second, nullptr);
    second->setFocus();
    // The cursor goes to the end first, so the letter would be appended and Backspace removes the
    // last character. That is the ä with its two bytes; the 300 letters before it take one byte
    // each, so substr(0, 300) is the exact rest.
    second->end(false);
    sendText(second, QStringLiteral("i"));
    EXPECT_EQ(services.getControlText(kDialog, kSecondField), longText) << "no longer by typing";
    sendKey(second, Qt::Key_Backspace);
    EXPECT_EQ(services.getControlText(kDialog, kSecondField), longText.substr(0, 300));

    // A field wide enough for more than 259 characters.
    constexpr int kWideDialog = 2;
    services.openDialog(kWideDialog, 0, 0, 3000, 100, "");
    // At 2900 pixels the field has room for more than 259 narrow letters, so here the count is the
    // limit that stops the typing and not the width.
    services.createControl(kWideDialog, "", kField, 5, 5, 2900, 26, ControlKind::EditField);
    services.showDialog(kWideDialog);
    QWidget* wide = nullptr;
    // Two dialogs are open now, so the new one is found as the dialog window that is not the
    // fixture's.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<DialogWindow*>(top); dialog && dialog != window)
            wide = dialog->control(kField);
    ASSERT_NE(wide, nullptr);
    wide->setFocus();
    sendText(wide, QString(300, QLatin1Char('i')));
    EXPECT_EQ(services.getControlText(kWideDialog, kField), std::string(259, 'i'));
    // Characters, not bytes: Cyrillic letters take two bytes each.
    services.setControlText(kWideDialog, kField, "");
    sendText(wide, QString(300, QChar(0x0436)));
    // 259 Cyrillic letters are 518 bytes. A limit counted in bytes would have stopped at about
    // half of them.
    EXPECT_EQ(utf8Length(services.getControlText(kWideDialog, kField)), 259u);
    services.closeDialog(kWideDialog);
}

TEST_F(QtDialogWindow, LongStaticTextEndsInAnEllipsis)
{
    // Far too wide for the 300 pixels of the label. The label shows a shortened text, while the
    // service still gives back the whole one, so the program never reads the ellipsis as part of
    // its data.
    services.setControlText(kDialog, 21, std::string(200, 'M'));
    const auto* label = dynamic_cast<QLabel*>(window->control(21));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(services.getControlText(kDialog, 21), std::string(200, 'M'));
}

TEST_F(QtDialogWindow, ReopeningReplacesAndUntitledHasNoTitleBar)
{
    // Opening an id that is in use replaces the dialog. From here on the fixture's window and
    // field must not be used, so the test looks the new window up again.
    services.openDialog(kDialog, 100, 100, 430, 150, "");
    services.createControl(kDialog, "", kField, 10, 10, 100, 26, ControlKind::EditField);
    services.showDialog(kDialog);
    int dialogs = 0;
    // Counts all dialog windows, because a replaced one that was merely hidden would still be
    // among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<DialogWindow*>(w)) ++dialogs;
    EXPECT_EQ(dialogs, 1);
    DialogWindow* reopened = findTopLevel<DialogWindow>();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(reopened->focusWidget(), reopened->control(kField));
    services.closeDialog(kDialog);
    EXPECT_EQ(findTopLevel<DialogWindow>(), nullptr);
}

TEST_F(QtDialogWindow, LeftOnlyThroughItsButtonsAndTakingAllInput)
{
    // No close button to press, and a close request from the window manager
    // neither closes it nor reaches the program.
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    // close() takes the same way as a request from the window manager: it sends a close event,
    // which the dialog has to refuse.
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(services.pollEvent().kind, EventKind::None);
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
}

// Escape is "Abbruch" where the dialog has one, from an edit field or a
// button alike, and does nothing in a dialog without one.
TEST_F(QtDialogWindow, EscapeIsTheCancelButtonAndNothingWithoutOne)
{
    // Without the cast the list would mix two pointer types and its element type could not be
    // deduced.
    for (QWidget* from : {window->control(kField), window->control(kDone), static_cast<QWidget*>(window)}) {
        sendKey(from, Qt::Key_Escape);
        // Gives a command that was wrongly produced the time to arrive before the queue is found
        // empty.
        services.pause(3);
        EXPECT_EQ(services.pollEvent().kind, EventKind::None) << "no dialog button has Escape";
        EXPECT_TRUE(window->isVisible());
    }

    constexpr int kCancel = 7;
    // Added to a dialog that is already shown. The next loop sends Escape from a field, from
    // another button and from the new button itself, and each must give the same command.
    services.createControl(kDialog, "Abbruch", kCancel, 300, 120, 100, 25, ControlKind::CancelButton);
    for (QWidget* from : {window->control(kField), window->control(kDelete), window->control(kCancel)}) {
        sendKey(from, Qt::Key_Escape);
        const Event event = services.waitEvent();
        EXPECT_EQ(event.kind, EventKind::Command);
        EXPECT_EQ(event.commandId, kCancel);
    }
    // A disabled "Abbruch" is not pressed by Escape either.
    window->control(kCancel)->setEnabled(false);
    sendKey(window->control(kField), Qt::Key_Escape);
    services.pause(3);
    EXPECT_EQ(services.pollEvent().kind, EventKind::None);
}

// The dialogs were laid out for a classic frame; their content keeps the size
// that frame leaves, however tall the window manager's title bar is.
TEST_F(QtDialogWindow, TheContentKeepsItsSizeWhateverTheFrame)
{
    // The frame takes 3 pixels on each side and a title of 19 on top: 420 - 6 = 414 wide and 200 -
    // 19 - 6 = 175 high. These numbers return as plain values below.
    EXPECT_EQ(window->size(), QSize(420 - 2 * 3, 200 - 19 - 2 * 3));
    // Equal minimum and maximum sizes are what keeps a window manager from resizing the dialog.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // Showing again and moving are the moments when the size could be worked out anew, with the
    // frame subtracted a second time.
    services.showDialog(kDialog);
    window->move(80, 90);
    services.pause(1);
    EXPECT_EQ(window->size(), QSize(414, 175));

    services.openDialog(2, 10, 10, 430, 150, "");
    services.showDialog(2);
    DialogWindow* untitled = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<DialogWindow*>(top); dialog && dialog != window) untitled = dialog;
    ASSERT_NE(untitled, nullptr);
    EXPECT_EQ(untitled->size(), QSize(430, 150)) << "without a frame the whole size is content";
    services.closeDialog(2);

    // A maximise request, as a title bar drawn by Qt itself makes it, is taken back.
    window->windowHandle()->setWindowStates(Qt::WindowMaximized);
    services.pause(1);
    EXPECT_FALSE(window->windowHandle()->windowStates() & Qt::WindowMaximized);
    EXPECT_EQ(window->size(), QSize(414, 175));
}

TEST_F(QtDialogWindow, AnEditFieldShowsTheStartOfAWideText)
{
    // The text is wider than the field. With the cursor at its end the field would scroll and show
    // "Ende"; position 0 keeps the beginning in view.
    services.setControlText(kDialog, kSecondField, std::string(40, 'W') + "Ende");
    auto* second = dynamic_cast<EditField*>(window->control(kSecondField));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->cursorPosition(), 0);
}

}  // namespace

// Draws the label into an image and looks for dark pixels. Ink in the topmost row would mean that
// the accents touch the edge of the label.
TEST_F(QtDialogWindow, AccentsOnCapitalsAreNotCutAtTheTopOfAStaticText)
{
    services.setControlText(kDialog, 21, std::string("ÄÖÜÉÑ-142"));
    QWidget* label = window->control(21);
    ASSERT_NE(label, nullptr);
    const QImage image = label->grab().toImage();
    ASSERT_GT(image.height(), 2);
    // A row has ink if one of its pixels is darker than middle grey, so the light background and
    // faint smoothing at the edges of letters do not count.
    auto inkInRow = [&](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return true;
        return false;
    };
    EXPECT_FALSE(inkInRow(0)) << "the accents reach the top edge, where they are cut off";
    // An empty label would pass the check of the top row as well, so the text must also be found
    // somewhere in the image.
    bool inkAnywhere = false;
    for (int y = 0; y < image.height(); ++y) inkAnywhere = inkAnywhere || inkInRow(y);
    EXPECT_TRUE(inkAnywhere);
}

// A screen reader names each field by the text above it and each button by
// its words, without the shortcut mark or the centring blanks.
TEST_F(QtDialogWindow, FieldsAreNamedByTheirLabelsAndButtonsByTheirWords)
{
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Feld 1"));
    // The name alone could be a copied text. The relation shows that a screen reader can get from
    // the field to the label that names it.
    bool labelled = false;
    for (const auto& [other, relation] : first->relations(QAccessible::AllRelations))
        labelled = labelled || other->text(QAccessible::Name) == QStringLiteral("Feld 1");
    EXPECT_TRUE(labelled) << "the label points at its field";

    services.setControlText(kDialog, 21, "Englisch");
    // The same interface is asked again, so the name must follow the label's present text and not
    // one stored when the dialog was built.
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Englisch")) << "a new label renames the field";

    services.setControlText(kDialog, kDone, "  Speichern & fertig  ");
    QAccessibleInterface* done = QAccessible::queryAccessibleInterface(window->control(kDone));
    ASSERT_NE(done, nullptr);
    // The outer blanks are dropped, but the ampersand is part of the words and stays single,
    // although the button needs it doubled to show it.
    EXPECT_EQ(done->text(QAccessible::Name), QStringLiteral("Speichern & fertig"));
    EXPECT_EQ(done->role(), QAccessible::Button);
}
