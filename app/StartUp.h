#pragma once
// The program's entry and exit, and the three small operations every full
// screen uses.

struct App;
class ScreenServices;

// Start-up up to the opening of the window: texts, pause, fonts.
void prepareApp(App& app);
// Runs start-up and the main loop; returns the exit status when the program ends.
int runProgram(App& app);

void keepWindowOnScreen(App& app);
// Returns only when a full-screen snapshot can be held; otherwise tells the
// user and ends the program.
void checkSnapshotMemory(App& app);
// Releases drawing resources and closes the main window; the caller then ends.
void shutdownApp(App& app);
