#pragma once
// Question choice, answer judgement and the help strip: the repetition rule
// that brings terms not yet mastered back more and more often.

#include "ui/Emblem.h"
#include "ui/Palette.h"

struct App;

// Where the quiz screen shows its emblem.
inline constexpr EmblemSettings kQuizEmblem{580, 30, Palette::LightGrey};

// Starts a new quiz run: clears the learning state of all slots and the
// statistics. The caller refreshes the display.
void resetQuiz(App& app);
// Draws the next question and its direction, then refreshes the display.
void chooseQuestion(App& app);
// Judges a click on position c of the answer view.
void judgeAnswer(App& app, int c);
