#pragma once
// The start screen with its info box, the loop that enters the modes, and the
// quit confirmation every screen uses.

struct App;

// Never returns normally; the program ends by ProgramExit.
void runMainLoop(App& app);
void showInfoBox(App& app);
// Returns only when the user declines; otherwise ends the program.
void confirmQuit(App& app);
