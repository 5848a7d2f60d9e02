#pragma once
// The review history as the screens use it. It is opened at its first use,
// after the first frame is on the screen, and a fault of it is told once,
// in German; the drill never waits for it.

#include "progress/DueRecords.h"
#include "progress/ReviewHistory.h"

#include <filesystem>
#include <string>
#include <vector>

struct App;

// Where the history lives: $XDG_DATA_HOME/lernquirl/, by default
// ~/.local/share/lernquirl/. Empty when neither tells a place.
std::filesystem::path defaultHistoryFile(const char* xdgDataHome, const char* home);

ReviewHistory& reviewHistory(App& app);
// Today as a day number; the day the program shows as today's date.
int todayNumber(App& app);
RecordKey keyOfRecord(const App& app, int record);

// The memory of records 1..recordCount of the store, index 0 for record 1;
// fresh re-reads the database, so that another running program's answers count.
std::vector<StoredRecord> loadedFileMemory(App& app, bool fresh);
// Whether each record 1..recordCount is new or due today; slot 0 is unused.
std::vector<bool> newOrDueRecords(App& app);

// A first answer of a question in the quiz, shown with direction's text.
void recordQuizAnswer(App& app, int record, int direction, bool right, int millis);
// A card that the learn mode turned to, direction being the term's field.
void recordCardSeen(App& app, int record, int direction);

// The corner of the quiz and learn screens below their panels, where they
// are empty: a field with the number due and two buttons below it, in the
// rows of the mode buttons.
struct ProgressCorner {
    int x1;
    int x2;
};
inline constexpr ProgressCorner kQuizCorner{210, 440};
inline constexpr ProgressCorner kLearnCorner{450, 627};
inline constexpr int kDueFieldY1 = 285, kDueFieldY2 = 310;
inline constexpr int kCornerButton1Y1 = 315, kCornerButton1Y2 = 340;
inline constexpr int kCornerButton2Y1 = 360, kCornerButton2Y2 = 385;
// Draws the field; empty while no file is loaded. fresh as above.
void drawDueField(App& app, const ProgressCorner& corner, bool fresh);
