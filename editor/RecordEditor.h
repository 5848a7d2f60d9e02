#pragma once
// The record editor dialog "Datei bearbeiten oder neu anlegen".

struct App;

// Returns saveRequested: true after "Fertig", false after "Abbruch".
bool runRecordEditor(App& app);
