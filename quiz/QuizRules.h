#pragma once
// Question choice, answer judgement and the help strip.

struct App;

void resetQuiz(App& app);
void chooseQuestion(App& app);
void judgeAnswer(App& app, int c);
