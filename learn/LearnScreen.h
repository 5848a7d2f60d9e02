#pragma once
// The learn mode "Datei lernen": the file card by card.

struct App;

void runLearnMode(App& app);
void drawLearnCard(App& app);
