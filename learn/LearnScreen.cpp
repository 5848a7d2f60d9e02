#include "learn/LearnScreen.h"

#include "app/App.h"

void runLearnMode(App& app) { app.activeMode = 0; }
void drawLearnCard(App&) {}
