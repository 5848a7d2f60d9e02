#include "quiz/QuizScreen.h"

#include "app/App.h"

void runQuizMode(App& app) { app.activeMode = 0; }
void writeConcentratedFile(App&) {}
