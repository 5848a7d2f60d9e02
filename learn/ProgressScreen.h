#pragma once
// The progress picture "Lernstand" of the loaded file: how many records are
// new, in learning and known, how many come due on each of the next two
// weeks, on which days of the last twelve weeks the file was practised, and
// the records missed most often. The quiz and the learn screen open it; it
// runs its own loop on top of them, and they are built anew afterwards.

#include "progress/DueRecords.h"
#include "ui/Palette.h"

#include <string>
#include <utility>
#include <vector>

struct App;

struct ProgressPicture {
    std::string fileName;
    int today = 0;
    FileProgress counts;
    std::vector<int> practisedDays;                   // ascending
    std::vector<std::pair<std::string, int>> missed;  // "text 1 – text 2" and how often
};

// Everything the picture shows, from the history of the loaded file.
ProgressPicture gatherProgress(App& app);
// Draws the whole picture over the screen, on a background of that colour.
void drawProgressPicture(App& app, const ProgressPicture& picture, Colour pattern);
// Shows the picture until "Zurück"; "Drucken" prints it.
void runProgressScreen(App& app, Colour pattern);
