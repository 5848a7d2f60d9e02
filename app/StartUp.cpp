#include "app/StartUp.h"

#include "app/MainLoop.h"
#include "base/ErrorTrap.h"
#include "base/TextFile.h"
#include "core/App.h"
#include "core/LearnFile.h"
#include "core/ScreenKit.h"
#include "core/ScreenLifecycle.h"

#include <exception>
#include <new>
#include <string>

namespace {

constexpr int kMinScreenWidth = 640;
constexpr int kMinScreenHeight = 450;
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 441;

int failureExit(App& app, const TrapFailure& failure)
{
    app.services.showNotice(fillIn(app.text(Text::UnexpectedFailure), {std::to_string(failure.number())}));
    shutdownApp(app);
    return 2;
}

// A file named on the command line opens in the learn mode, as if chosen
// there through "Laden"; a file that cannot be read is reported by the load,
// and the program goes on at the start screen.
void openStartFile(App& app)
{
    if (app.startFile.empty()) return;
    // A large file takes a moment to read: meanwhile the hourglass stands
    // over the learn screen's background, which the window opened with.
    app.services.setCursorShape(CursorShape::Hourglass);
    // As after choosing it in the file selector, its folder becomes the
    // current one, so that a proposed bare name saves beside the file.
    makeFolderOfFileCurrent(app.startFile);
    const bool complete = loadLearnFileFrom(app, app.startFile);
    app.store.rebuildIndex();
    if (!complete) return;
    if (app.learnPos == 0) app.learnPos = 1;
    app.activeMode = 2;
}

}  // namespace

void prepareApp(App& app)
{
    fillTexts(app.texts);
    app.services.setSaveTypeNames(
        {app.text(Text::SaveTypeLearnFile), app.text(Text::SaveTypeTabTable), app.text(Text::SaveTypeCsvTable)});
    app.pauseTicks = 1;
    app.titleFont = makeFont(20);
    app.textFont = makeFont(13);
    app.smallFont = makeFont(11);
}

int runProgram(App& app)
{
    try {
        prepareApp(app);

        const ScreenSize screen = app.services.screenSize();
        app.screenWidth = screen.width;
        app.screenHeight = screen.height;
        if (app.screenWidth < kMinScreenWidth || app.screenHeight < kMinScreenHeight) {
            app.services.showNotice(fillIn(app.text(Text::ScreenTooSmall),
                                           {std::to_string(kMinScreenWidth), std::to_string(kMinScreenHeight)}));
            shutdownApp(app);
            return 1;
        }

        app.services.setWindowTitle(app.message(7));
        // The window opens with its first screen drawn, never empty: the
        // start screen, or the learn screen's background while the file
        // named at start is read.
        if (app.startFile.empty())
            drawStartScreen(app);
        else
            drawScreenBackground(app, Palette::Green);
        app.services.openWindow(0, 0, kWindowWidth, kWindowHeight);
        openStartFile(app);
        runMainLoop(app);
        return 0;
    } catch (const ProgramExit& exit) {
        return exit.status;
    } catch (const TrapFailure& failure) {
        return failureExit(app, failure);
    } catch (const std::bad_alloc&) {
        return failureExit(app, TrapFailure(kFailureOutOfMemory));
    } catch (const std::exception&) {
        // Whatever else went wrong ends the program with a message, never
        // with a silent crash.
        return failureExit(app, TrapFailure(kFailureInternal));
    }
}
