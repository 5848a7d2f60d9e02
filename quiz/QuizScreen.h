#pragma once
// The quiz mode "Datei abfragen": the screen on which the loaded learning file
// is practised, with its buttons for printing, loading, the concentrated file,
// the overview, a new run, the options and the other modes.

#include <string>

struct App;

// Builds the quiz screen and runs it until one of the mode buttons is
// pressed; activeMode then names the screen to show next (2, 3 or 0).
void runQuizMode(App& app);

// "Aktuell geladene Datei:  NAME  mit    N Datensätzen." at (100,20), with a
// long name shortened so that the line ends before the emblem.
void drawQuizStatusLine(App& app);
// The three option buttons of a group raised, then the current one pressed.
void drawHelpOptions(App& app);
void drawDirectionOptions(App& app);

// The name offered for a concentrated file: the file's own name with its last
// character replaced by "C", or "*.LQC" without a current file.
std::string concentratedFileName(const std::string& currentFileName);
// Compacts the store to the records not yet mastered, offers them for saving
// as a concentrated file and starts a new run with them; the caller then
// redraws the status line and the display.
void writeConcentratedFile(App& app);
