#pragma once
// The question choice of the quiz restricted to the records that are new or
// due today: the same rule, with the due records standing for the whole file.

struct App;

// The number of questions of a due-only run, as quizGoal counts them.
int dueQuizGoal(const App& app);
// The next question's position inside the due records; shown may switch
// to the other view as the rule says. 0 when no record is due.
int dueQuestionPos(App& app, int& shown);
