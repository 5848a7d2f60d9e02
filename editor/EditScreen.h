#pragma once
// The edit mode "Datei editieren".

struct App;

void runEditMode(App& app);
