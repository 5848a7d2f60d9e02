#pragma once
// The changing parts of the quiz screen: statistics values, question, answer
// rows and the scroll control.

struct App;

void refreshQuizDisplay(App& app);
void drawAnswerRows(App& app);
void drawScrollControl(App& app, bool pressed);
int rowAt(int y);
void scrollAnswerTable(App& app, int x, int y);
