#include "app/MainLoop.h"

#include "app/App.h"
#include "app/ScreenKit.h"
#include "app/StartUp.h"
#include "ui/ErrorTrap.h"

// Placeholder start screen: background only, until the real one lands.
void runMainLoop(App& app)
{
    drawScreenBackground(app, Palette::LightGrey);
    for (;;) {
        const Event event = app.services.waitEvent();
        if (event.kind == EventKind::CloseRequest) confirmQuit(app);
    }
}

void showInfoBox(App&) {}

void confirmQuit(App& app)
{
    if (app.services.alertBox(2, app.message(0), 2, app.message(1)) != 1) return;
    shutdownApp(app);
    throw ProgramExit{0};
}
