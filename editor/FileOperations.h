#pragma once
// Merge, split and swap on the edit-mode screen.

struct App;

void mergeFiles(App& app);
void splitFile(App& app);
void swapFields(App& app);
