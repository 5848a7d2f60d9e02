/*
 * Starts a quiz run over the due records and runs the two buttons in the corner of the quiz
 * screen. The run's set is kept in app.quiz, where the question choice and the goal read it.
 */
#include "quiz/DueQuiz.h"

#include "core/App.h"
#include "core/Progress.h"
#include "core/ScreenKit.h"
#include "learn/ProgressScreen.h"
#include "quiz/DueQuestions.h"
#include "quiz/QuizRules.h"

#include <algorithm>
#include <vector>

namespace {

ScreenButton askDueButton(const App& app)
{
    return {kQuizCorner.x1, kQuizCorner.x2, kCornerButton1Y1, kCornerButton1Y2, app.text(Text::AskDueButton)};
}

ScreenButton progressButton(const App& app)
{
    return {kQuizCorner.x1, kQuizCorner.x2, kCornerButton2Y1, kCornerButton2Y2, app.text(Text::ProgressButton)};
}

bool hits(const ScreenButton& b, int x, int y)
{
    // Drawing and clicking use the same button rectangles, so the two cannot drift apart.
    return inside(x, y, b.x1, b.x2, b.y1, b.y2);
}

}  // namespace

bool startDueQuiz(App& app)
{
    std::vector<bool> due = newOrDueRecords(app);
    // Checked before app.quiz is touched, so a run in progress survives when nothing is due.
    if (std::none_of(due.begin(), due.end(), [](bool b) { return b; })) {
        app.services.showNotice(app.text(Text::NothingDue));
        return false;
    }
    app.quiz.dueOnly = true;
    app.quiz.dueRecords = std::move(due);
    resetQuiz(app);
    chooseQuestion(app);
    return true;
}

void drawQuizProgressCorner(App& app)
{
    // Draws just the empty field, without the number.
    drawButton(app, kQuizCorner.x1, kQuizCorner.x2, kDueFieldY1, kDueFieldY2, "");
    drawButton(app, askDueButton(app));
    drawButton(app, progressButton(app));
}

CornerClick clickQuizProgressCorner(App& app, int x, int y)
{
    if (hits(askDueButton(app), x, y)) {
        pressButton(app, askDueButton(app), [&] {
            if (app.store.recordCount <= 0) {
                chooseQuestion(app);  // says that a file is needed first
                return;
            }
            startDueQuiz(app);
        });
        return CornerClick::Handled;
    }
    if (hits(progressButton(app), x, y)) {
        pressButton(app, progressButton(app), [&] {
            runProgressScreen(app, Palette::Red);
            // The snapshot is released after the progress screen, and Rebuild tells the caller
            // that the quiz screen must be built again.
            Canvas::releaseImage(app.screenSnapshot);
            return AfterPress::LeaveScreen;
        });
        return CornerClick::Rebuild;
    }
    return CornerClick::Missed;
}
