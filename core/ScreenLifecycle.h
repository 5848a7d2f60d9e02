#pragma once
// What every full screen does around its own work: keep the window on the
// screen, make sure a snapshot can be held, ask before quitting, and close
// down. The modes use these without knowing the start screen or main loop.

struct App;

void keepWindowOnScreen(App& app);
// Returns only when a full-screen snapshot can be held; otherwise tells the
// user and ends the program.
void checkSnapshotMemory(App& app);
// Returns only when the user declines, or keeps unsaved records; otherwise
// ends the program.
void confirmQuit(App& app);
// Releases drawing resources and closes the main window; the caller then ends.
void shutdownApp(App& app);
