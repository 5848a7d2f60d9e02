#include "quiz/QuizDisplay.h"

#include "app/App.h"

void refreshQuizDisplay(App&) {}
void drawAnswerRows(App&) {}
void drawScrollControl(App&, bool) {}
int rowAt(int) { return 0; }
void scrollAnswerTable(App&, int, int) {}
