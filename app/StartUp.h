#pragma once
// The program's entry and exit.

struct App;

// Start-up up to the opening of the window: texts, pause, fonts.
void prepareApp(App& app);
// Runs start-up and the main loop; returns the exit status when the program ends.
int runProgram(App& app);
