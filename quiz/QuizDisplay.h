#pragma once
// The changing parts of the quiz screen: statistics values, question, answer
// rows and the scroll control.

struct App;

// Every question and row text is followed by this many blanks, so that it
// wipes out the tail of a longer text drawn there before; the clips keep them
// inside their areas. With the 4-pixel blank of the text font it takes 130 to
// span the widest clip (517 pixels) even after an empty text.
inline constexpr int kWipeBlanks = 130;

// The number of record-and-direction pairs a quiz run has to master: both
// directions with a random direction, else one.
int quizGoal(const App& app);

// Draws the five statistics values, the question and the answer rows, then
// pauses four ticks.
void refreshQuizDisplay(App& app);
// Draws the four answer rows from topRow on.
void drawAnswerRows(App& app);
// Draws the scroll control raised (false) or pressed (true) and remembers the look.
void drawScrollControl(App& app, bool pressed);
// The answer row 0..3 of a click height within the answer table.
int rowAt(int y);
// Moves the answer table while the mouse button is held on the scroll
// control; (x, y) is the pointer position of the click.
void scrollAnswerTable(App& app, int x, int y);
// Moves the answer table by that many rows (negative: up), within the same
// limits as the scroll control, and draws the rows.
void moveAnswerTable(App& app, int rows);

// The answer table as clicks reach it, and the band of each of its rows.
inline constexpr int kTableX1 = 90, kTableX2 = 610, kTableY1 = 130, kTableY2 = 260;
inline constexpr int kFirstRowBandY = 131, kRowBandPitch = 33;
// Puts the keyboard's focus row on that position of the answer view, moving
// the table so that the row is in view.
void focusAnswerRow(App& app, int position);
