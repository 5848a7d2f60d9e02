// The real window's event queue and timing: input is never lost while the
// program pauses, a quick tap reads as a press, and waits take real time.

#include "ui/qt/DialogWindow.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtServices.h"

#include "QtTestSupport.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long long msSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

class QtEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        services.setWindowTitle("Lernquirl");
        services.openWindow(0, 0, 640, 441);
        window = findTopLevel<MainWindow>();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { services.closeWindow(); }

    QtServices services;
    MainWindow* window = nullptr;
};

TEST_F(QtEvents, WindowHasTheCanvasSizeAndTitle)
{
    EXPECT_EQ(window->size(), QSize(638, 420));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lernquirl"));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(QtEvents, InputDuringPauseIsDeliveredByTheNextWait)
{
    later(20, [this] { sendClick(window, {100, 50}); });
    const auto start = Clock::now();
    services.pause(2);
    EXPECT_GE(msSince(start), 110);

    // The pointer's move to the place comes first.
    EXPECT_EQ(services.waitEvent().pressed, 0);
    const Event press = services.waitEvent();
    EXPECT_EQ(press.kind, EventKind::MouseHeld);
    EXPECT_EQ(press.pressed, 1);
    EXPECT_EQ(services.mouseX(), 100);
    EXPECT_EQ(services.mouseY(), 50);
    // Press and release came together: the taken press still reads as held, once.
    EXPECT_EQ(services.mouseButtons(), 1);
    EXPECT_EQ(services.mouseButtons(), 0);

    EXPECT_EQ(services.waitEvent().kind, EventKind::Mouse);
    EXPECT_EQ(services.mouseButtons(), 0);
    EXPECT_EQ(services.pollEvent().kind, EventKind::None);
}

TEST_F(QtEvents, ButtonsReadLiveWhileHeldAndWithoutTakingEvents)
{
    sendMouse(window, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(services.mouseButtons(), 2);
    sendMouse(window, QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton, Qt::NoButton);
    // No event was taken, so a loop that only reads the buttons sees the release.
    EXPECT_EQ(services.mouseButtons(), 0);
    EXPECT_EQ(services.pollEvent().pressed, 0);  // the pointer's move
    const Event press = services.pollEvent();
    EXPECT_EQ(press.pressed, 2) << "the message still tells that it began a press";
    // The press was read while held: taking its message later is no second click.
    EXPECT_EQ(services.mouseButtons(), 0);
}

TEST_F(QtEvents, AReleaseOverAMessageBoxIsSeenAndNoPressOutlivesTheBox)
{
    sendMouse(window, QEvent::MouseButtonPress, {100, 400}, Qt::LeftButton, Qt::LeftButton);
    while (services.pollEvent().pressed == 0) {
    }
    EXPECT_EQ(services.mouseButtons(), 1);
    // The box opens while the button is held; the release goes to the main
    // window, which the box blocks, and then the box is answered.
    later(100, [this] { sendMouse(window, QEvent::MouseButtonRelease, {100, 400}, Qt::LeftButton, {}); });
    later(200, [] {
        auto* box = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
        if (box) box->done(2);
    });
    EXPECT_EQ(services.alertBox(2, "Programm beenden ?", 2, "    Ja    |  Nein  "), 2);
    EXPECT_EQ(services.mouseButtons(), 0);
    for (Event e = services.pollEvent(); e.kind != EventKind::None; e = services.pollEvent())
        EXPECT_EQ(e.pressed, 0);
}

TEST_F(QtEvents, KeysAndTheWheelBecomeEventsOfTheirOwn)
{
    sendKey(window, Qt::Key_Escape);
    sendKey(window, Qt::Key_3);
    sendKey(window, Qt::Key_F5);
    QWheelEvent wheel(QPointF(10, 10), QPointF(window->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel);
    const Event escape = services.pollEvent();
    EXPECT_EQ(escape.kind, EventKind::Key);
    EXPECT_EQ(escape.key, KeyCode::Escape);
    EXPECT_EQ(services.pollEvent().key, KeyCode::Digit3);
    EXPECT_EQ(services.pollEvent().key, KeyCode::Other);
    const Event turned = services.pollEvent();
    EXPECT_EQ(turned.kind, EventKind::Wheel);
    EXPECT_EQ(turned.wheelSteps, 2) << "two notches towards the user";
}

TEST_F(QtEvents, TheSecondPressOfADoubleClickIsMarked)
{
    QWindow* handle = window->windowHandle();
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    QCoreApplication::processEvents();
    std::vector<Event> presses;
    for (Event e = services.pollEvent(); e.kind != EventKind::None; e = services.pollEvent())
        if (e.pressed != 0) presses.push_back(e);
    ASSERT_EQ(presses.size(), 2U);
    EXPECT_FALSE(presses[0].doubleClick);
    EXPECT_TRUE(presses[1].doubleClick);
}

TEST_F(QtEvents, AHeldKeyWaitsAsOneRepetitionThatGoesWhenTheKeyIsLetGo)
{
    auto send = [this](QEvent::Type type, bool autoRepeat) {
        QKeyEvent key(type, Qt::Key_Right, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(window, &key);
    };
    send(QEvent::KeyPress, false);
    const Event press = services.pollEvent();
    EXPECT_EQ(press.key, KeyCode::Right);
    EXPECT_FALSE(press.autoRepeat);
    // While the program is busy the system repeats the key, each time with a
    // release of its own.
    for (int i = 0; i < 10; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    const Event repeated = services.pollEvent();
    EXPECT_EQ(repeated.key, KeyCode::Right);
    EXPECT_TRUE(repeated.autoRepeat);
    EXPECT_EQ(services.pollEvent().kind, EventKind::None) << "repetitions piled up";

    for (int i = 0; i < 10; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
    EXPECT_EQ(services.pollEvent().kind, EventKind::None) << "a repetition outlived the key's release";
}

TEST_F(QtEvents, ARepetitionQtTookForARealPressIsToldByItsTimestamp)
{
    // A busy program gets a repetition's release before its press has
    // arrived, and Qt reports both as real; X gives them one timestamp.
    auto send = [this](QEvent::Type type, quint64 at) {
        QKeyEvent key(type, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
        key.setTimestamp(at);
        QCoreApplication::sendEvent(window, &key);
    };
    send(QEvent::KeyPress, 1000);
    EXPECT_FALSE(services.pollEvent().autoRepeat);
    send(QEvent::KeyRelease, 1700);
    send(QEvent::KeyPress, 1700);
    EXPECT_TRUE(services.pollEvent().autoRepeat);
    send(QEvent::KeyRelease, 2500);
    send(QEvent::KeyPress, 2600);
    EXPECT_FALSE(services.pollEvent().autoRepeat) << "a new press after the key came up";
}

TEST_F(QtEvents, MovesWaitingInTheQueueAreMerged)
{
    for (int x = 0; x < 20; ++x) sendMouse(window, QEvent::MouseMove, {x, 5}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(services.pollEvent().kind, EventKind::Mouse);
    EXPECT_EQ(services.mouseX(), 19);
    EXPECT_EQ(services.pollEvent().kind, EventKind::None);
}

// Where the window manager reports the window's place late, the global
// pointer mapped into the window is wrong; the messages' own places are not.
TEST_F(QtEvents, PressesAndTheWheelArePlacedByTheirOwnPosition)
{
    services.moveWindow(50, 60);
    QCursor::setPos(900, 700);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
    QTest::mouseMove(window->windowHandle(), QPoint(200, 100));
    // The pointer's move to the place may come first.
    Event press = services.waitEvent();
    if (press.pressed == 0) press = services.waitEvent();
    EXPECT_NE(press.pressed, 0);
    EXPECT_EQ(services.mouseX(), 20) << "the press is where it was made, not where the pointer went on to";
    EXPECT_EQ(services.mouseY(), 30);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    while (services.pollEvent().kind != EventKind::None) {
    }
    EXPECT_EQ(services.mouseX(), 200);

    QWheelEvent wheel(QPointF(300, 200), QPointF(900, 700), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel);
    EXPECT_EQ(services.waitEvent().kind, EventKind::Wheel);
    EXPECT_EQ(services.mouseX(), 300);
    EXPECT_EQ(services.mouseY(), 200);
}

// A Wayland decoration of Qt's own asks for the maximised state although the
// window has a fixed size; the window stays as it is.
TEST_F(QtEvents, AMaximiseRequestLeavesTheWindowAsItIs)
{
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(state == Qt::WindowMaximized ? "maximised" : "full screen");
        window->windowHandle()->setWindowStates(state);
        services.pause(1);
        EXPECT_FALSE(window->windowHandle()->windowStates() & state);
        EXPECT_FALSE(window->windowState() & state);
        EXPECT_EQ(window->size(), QSize(638, 420));
        EXPECT_TRUE(window->isVisible());
    }
}

// Dialogs belong to the window below them: X11 marks them transient for it,
// Wayland gives them it as their parent, so they are kept above it and have
// no task-bar entry of their own. The record editor leaves the main window
// shown, so it owns the editor too.
TEST_F(QtEvents, DialogsAndMessageBoxesBelongToTheWindowBelowThem)
{
    services.showWindow(ShowMode::MinimisedInactive);
    services.openDialog(1, 40, 60, 420, 200, "Datei bearbeiten oder neu anlegen");
    services.showDialog(1);
    DialogWindow* dialog = findTopLevel<DialogWindow>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_EQ(dialog->windowHandle()->transientParent(), window->windowHandle());

    QWindow* boxOwner = nullptr;
    later(30, [&] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            boxOwner = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
            box->reject();
        }
    });
    services.alertBox(1, "Hinweis", 1, "    OK    ");
    EXPECT_EQ(boxOwner, dialog->windowHandle()) << "a message box over a dialog belongs to the dialog";
    services.closeDialog(1);
    services.showWindow(ShowMode::Normal);
}

TEST_F(QtEvents, CloseButtonAsksAndLeavesTheWindowOpen)
{
    window->close();
    EXPECT_EQ(services.waitEvent().kind, EventKind::CloseRequest);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(QtEvents, PauseTakesItsTicksAndNoEvents)
{
    window->close();
    const auto start = Clock::now();
    services.pause(1);
    const long long elapsed = msSince(start);
    EXPECT_GE(elapsed, 55);
    EXPECT_LT(elapsed, 120);
    EXPECT_EQ(services.pollEvent().kind, EventKind::CloseRequest);
}

TEST_F(QtEvents, ToneLastsUntilTheTickCounterAdvancedDurationPlusOneTimes)
{
    struct Row {
        const char* name;
        int frequency;
        int ticks;
    };
    const std::array rows = {
        Row{"audible tone", 440, 2},
        Row{"below 20 Hz is silence of the same length", 10, 1},
        Row{"zero ticks wait for the next tick", 880, 0},
    };
    // No sound server in reach: the tones stay silent and must take their time all the same.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qunsetenv("PULSE_SERVER");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto start = Clock::now();
        services.tone(row.frequency, row.ticks);
        const long long elapsed = msSince(start);
        EXPECT_GE(elapsed, 55LL * row.ticks - QtServices::kToneReturnsEarlyMs - 1);
        EXPECT_LE(elapsed, 55LL * (row.ticks + 1) + 40);
    }
    // The rising signal: each tone asked for as the previous call returns,
    // a moment before that tone's end, still lasts its two whole ticks.
    services.tone(100, 1);
    for (int frequency = 200; frequency <= 400; frequency += 100) {
        const auto start = Clock::now();
        services.tone(frequency, 1);
        const long long elapsed = msSince(start);
        EXPECT_GE(elapsed, 110 - 1) << frequency << " Hz";
        EXPECT_LE(elapsed, 110 + 40) << frequency << " Hz";
    }
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

TEST_F(QtEvents, RepaintsWhenTheCanvasChanged)
{
    services.canvas().setFill(FillStyle::Solid);
    services.canvas().setForeground(Palette::Blue);
    services.canvas().filledRectangle(0, 0, 637, 419);
    services.pause(1);
    const QImage shown = window->grab().toImage();
    EXPECT_EQ(shown.pixel(300, 200) & 0xFFFFFF, Palette::Blue);
}

TEST_F(QtEvents, WindowOperations)
{
    services.moveWindow(50, 60);
    WindowFrame frame = services.windowFrame();
    EXPECT_EQ(frame.left, 50);
    EXPECT_EQ(frame.top, 60);
    EXPECT_GE(frame.width, 638);
    EXPECT_GE(frame.height, 420);

    // Never minimised by the program: a Wayland client could not bring it
    // back. It stays shown behind the dialog that comes next.
    services.showWindow(ShowMode::MinimisedInactive);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    // Minimised by the user, it comes back when the program shows it.
    window->showMinimized();
    services.showWindow(ShowMode::Normal);
    EXPECT_FALSE(window->isMinimized());
    // Restored from the icon: the program is asked to draw its screen again.
    EXPECT_EQ(services.waitEvent().kind, EventKind::Redraw);

    services.disableWindow();
    EXPECT_FALSE(window->isEnabled());
    services.enableWindow();
    EXPECT_TRUE(window->isEnabled());

    services.setCursorShape(CursorShape::Hourglass);
    EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
    services.setCursorShape(CursorShape::Arrow);
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);

    services.setPointerPosition(120, 130);
    EXPECT_EQ(QCursor::pos(), QPoint(120, 130));
}

TEST_F(QtEvents, SystemFacts)
{
    const std::string today = services.todayText();
    ASSERT_EQ(today.size(), 10u);
    EXPECT_EQ(today[2], '.');
    EXPECT_EQ(today[5], '.');
    ASSERT_TRUE(services.freeDiskBytes(".").has_value());
    EXPECT_GT(*services.freeDiskBytes("."), 0u);
    // A folder that cannot be measured is no reason to refuse: the write tells.
    EXPECT_EQ(services.freeDiskBytes("/kein/solcher/ordner"), std::nullopt);
    EXPECT_TRUE(services.canAllocate(639 * 421 * 4));
    std::array<int, 3> seen{};
    for (int i = 0; i < 300; ++i) ++seen.at(static_cast<std::size_t>(services.randomInt(3)));
    for (int count : seen) EXPECT_GT(count, 50);
}

}  // namespace
