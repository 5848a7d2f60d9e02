#pragma once
// What the parts of QtServices share: the window, the program's own event
// queue, the dialog windows and the clock of the tones. Private to ui/qt.

#include "ui/Canvas.h"
#include "ui/qt/DialogWindow.h"
#include "ui/qt/InputQueue.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtServices.h"
#include "ui/qt/ScreenAccessible.h"
#include "ui/qt/ToneGenerator.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

struct QtServices::Impl {
    using Clock = std::chrono::steady_clock;
    using milliseconds = std::chrono::milliseconds;

    Impl()
        : window(canvas, input),
          random(static_cast<std::mt19937::result_type>(Clock::now().time_since_epoch().count()))
    {
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        // Once the program first waits, the sound server is connected in the
        // background: the first tone need not wait for the connection, and the
        // start does not wait for it either.
        QTimer::singleShot(kSoundWarmUpMs, &window, [this] { tones.prepare(); });
    }

    static constexpr int kSoundWarmUpMs = 500;

    // Runs Qt's event loop until an event waits in the program's queue (when
    // asked to) or the deadline has passed. Blocks in between: no busy wait.
    void runLoop(bool untilEvent, std::optional<Clock::time_point> deadline)
    {
        for (;;) {
            serve();
            if (untilEvent && !input.empty()) break;
            if (deadline) {
                const auto left = std::chrono::ceil<milliseconds>(*deadline - Clock::now());
                if (left.count() <= 0) break;
                wake.start(static_cast<int>(left.count()));
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        wake.stop();
    }

    // The program draws and then waits: here the window catches up with the
    // canvas, and objects Qt let go of are freed, which its own loop would do.
    void serve()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (canvas.revision() == shownRevision || !window.isVisible()) return;
        shownRevision = canvas.revision();
        window.update();
    }

    // The window a box, selector or dialog belongs to and stays above: the
    // dialog window shown last, else the main window. A minimised main window
    // owns nothing, so that what the program waits for is not hidden with it.
    QWidget* owner()
    {
        for (auto it = dialogOrder.rbegin(); it != dialogOrder.rend(); ++it)
            if (DialogWindow* shown = dialog(*it); shown && shown->isVisible()) return shown;
        if (!window.isVisible() || window.isMinimized()) return nullptr;
        return &window;
    }

    // A modal window has closed: a press made before or during it must not
    // read as held any more.
    void modalClosed()
    {
        QCoreApplication::processEvents();
        input.clearLatch();
    }

    // The button state as every window of the program saw it.
    void readHeldButtons() { input.setHeld(buttonBits(QGuiApplication::mouseButtons())); }

    DialogWindow* dialog(int number)
    {
        const auto it = dialogs.find(number);
        return it == dialogs.end() ? nullptr : it->second.get();
    }

    // Installed before the window exists, so that its first query finds it.
    ScreenAccessibleFactory accessibleFactory;
    Canvas canvas;
    InputQueue input;
    MainWindow window;
    ScreenAccessibility accessibility;
    unsigned long long shownRevision = ~0ULL;
    QTimer wake;
    std::mt19937 random;
    ToneGenerator tones;
    std::map<int, std::unique_ptr<DialogWindow>> dialogs;
    // Dialog numbers in the order they were opened.
    std::vector<int> dialogOrder;
    // The system's timer ticks count from here.
    Clock::time_point tickOrigin = Clock::now();
    // Where the last tone ends, on the ticks' grid.
    Clock::time_point toneEnd{};
};
