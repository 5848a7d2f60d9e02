#pragma once
// The concentrated file: the records of a quiz run not yet mastered, saved
// as a learning file of their own and practised on.

#include <string>

struct App;

// The name offered for a concentrated file: the file's own name with its last
// character replaced by "C", or "*.LQC" without a current file.
std::string concentratedFileName(const std::string& currentFileName);
// Compacts the store to the records not yet mastered, offers them for saving
// as a concentrated file and starts a new run with them; the caller then
// redraws the status line and the display.
void writeConcentratedFile(App& app);
