/*
 * Keeps the window within the screen and ends the program in an orderly way. Both ways out call
 * shutdownApp before throwing ProgramExit, whose number is 1 for lack of memory and 0 for a
 * confirmed quit.
 */
#include "core/ScreenLifecycle.h"

#include "base/ErrorTrap.h"
#include "core/App.h"
#include "core/LearnFile.h"

void keepWindowOnScreen(App& app)
{
    ScreenServices& s = app.services;
    WindowFrame f = s.windowFrame();
    if (f.left < 0) s.moveWindow(0, f.top);
    f = s.windowFrame();
    if (f.top < 0) s.moveWindow(f.left, 0);
    // The frame is read again after each possible move. On a screen 1024 wide, a window 700 wide
    // at 400 moves to 324.
    f = s.windowFrame();
    if (app.screenWidth - f.width < f.left) s.moveWindow(app.screenWidth - f.width, f.top);
    f = s.windowFrame();
    if (app.screenHeight - f.height < f.top) s.moveWindow(f.left, app.screenHeight - f.height);
}

void checkSnapshotMemory(App& app)
{
    const std::size_t bytes = Canvas::imageBytes(0, 0, Canvas::kWidth, Canvas::kHeight);
    if (app.services.canAllocate(bytes)) return;
    app.services.showNotice(app.message(2));
    shutdownApp(app);
    throw ProgramExit{1};
}

void shutdownApp(App& app)
{
    Canvas::releaseImage(app.screenSnapshot);
    Canvas::releaseImage(app.helpStripImage);
    app.services.closeWindow();
}

void confirmQuit(App& app)
{
    if (app.services.alertBox(2, app.message(0), 2, app.message(1)) != 1) return;
    if (!mayDropRecords(app)) return;
    shutdownApp(app);
    throw ProgramExit{0};
}
