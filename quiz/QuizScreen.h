#pragma once
// The quiz mode "Datei abfragen": the screen on which the loaded learning file
// is practised, with its buttons for printing, loading, the concentrated file,
// the overview, a new run, the options and the other modes.

#include "quiz/ConcentratedFile.h"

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
