#include "editor/EditScreen.h"

#include "app/App.h"

void runEditMode(App& app) { app.activeMode = 0; }
