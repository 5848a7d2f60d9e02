#pragma once
// The quiz mode "Datei abfragen".

struct App;

void runQuizMode(App& app);
void writeConcentratedFile(App& app);
