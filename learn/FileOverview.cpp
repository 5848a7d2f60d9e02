#include "learn/FileOverview.h"

#include "app/App.h"

void runFileOverview(App&) {}
void drawOrderButtons(App&) {}
void drawOverviewList(App&) {}
