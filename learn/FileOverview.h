#pragma once
// The file overview "Übersicht": the whole file, ten records at a time.

struct App;

void runFileOverview(App& app);
void drawOrderButtons(App& app);
void drawOverviewList(App& app);
