#pragma once
// Asking only what is due today, and the corner of the quiz screen that
// shows the number due and opens the progress picture.

struct App;

// Starts a run over the due records; when nothing is due, says so and
// changes nothing. Returns whether the run began.
bool startDueQuiz(App& app);

// The corner below the panel with the number due, "Fällige abfragen" and
// "Lernstand"; drawn where the screen is otherwise empty.
void drawQuizProgressCorner(App& app);
enum class CornerClick { Missed, Handled, Rebuild };
// A click in the corner: runs its button. Rebuild after the progress picture.
CornerClick clickQuizProgressCorner(App& app, int x, int y);
