#pragma once
// The edit mode "Datei editieren": a menu screen of six actions on learning
// files, each behind a "Ja" button, a status line naming the loaded file, and
// three buttons that leave for the quiz, the learn mode or the start screen.

struct App;

// The six action rows, top to bottom.
enum class EditRow { NewFile = 1, LoadFile, EditFile, Merge, Split, Swap };

// Draws the screen, then serves its buttons until a mode button is hit;
// activeMode then names the screen to show next.
void runEditMode(App& app);

// The "Ja" button of a row, raised or pressed. An action keeps its button
// pressed for as long as it runs.
void drawRowButton(App& app, EditRow row, bool pressed);

// Draws the row's button pressed. Without a loaded file it says so, raises the
// button again and returns false.
bool pressRowNeedingFile(App& app, EditRow row);
