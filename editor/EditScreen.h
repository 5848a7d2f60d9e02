#pragma once
// The edit mode "Datei editieren": a menu screen of six actions on learning
// files, each behind a "Ja" button, a status line naming the loaded file, and
// three buttons that leave for the quiz, the learn mode or the start screen.

struct App;

// Draws the screen, then serves its buttons until a mode button is hit;
// activeMode then names the screen to show next.
void runEditMode(App& app);
