#include "quiz/QuizRules.h"

#include "app/App.h"

void resetQuiz(App&) {}
void chooseQuestion(App&) {}
void judgeAnswer(App&, int) {}
