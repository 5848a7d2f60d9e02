/*
 * Chooses questions among the due records only. A random due position is tried first, then the
 * first one not done in the same view, and then, when both directions are asked, the same in the
 * other view.
 */
#include "quiz/DueQuestions.h"

#include "core/App.h"
#include "core/Progress.h"

#include <vector>

namespace {

bool isDue(const App& app, int record)
{
    const std::vector<bool>& due = app.quiz.dueRecords;
    // Indexed by record number from 1, so a set for n records has n + 1 entries; numbers outside
    // it are not due.
    return record > 0 && static_cast<std::size_t>(record) < due.size() && due[static_cast<std::size_t>(record)];
}

// The positions of the view whose records are due, in sorted order.
std::vector<int> duePositions(App& app, int view)
{
    std::vector<int> positions;
    const SortedView& v = app.store.view(view);
    for (int p = 1; p <= app.store.recordCount; ++p) {
        if (isDue(app, v[p].record)) positions.push_back(p);
    }
    return positions;
}

// The first due position not yet done, or 0.
int firstNotDone(App& app, int view, const std::vector<int>& positions)
{
    for (const int p : positions) {
        if (!app.store.doneShown(view, p)) return p;
    }
    return 0;
}

}  // namespace

int dueQuizGoal(const App& app)
{
    int count = 0;
    for (int r = 1; r <= app.store.recordCount; ++r) count += isDue(app, r) ? 1 : 0;
    // Asking both directions doubles the goal: 5 due records make 10 questions.
    return app.quiz.directionOption == 0 ? 2 * count : count;
}

int dueQuestionPos(App& app, int& shown)
{
    // A store changed elsewhere since the run began gets its set anew.
    if (app.quiz.dueRecords.size() != static_cast<std::size_t>(app.store.recordCount) + 1)
        app.quiz.dueRecords = newOrDueRecords(app);
    std::vector<int> positions = duePositions(app, shown);
    if (positions.empty()) return 0;

    const int count = static_cast<int>(positions.size());
    // Positions are counted from 1 here, so a drawn 0 is drawn again.
    int k = 0;
    while (k == 0) k = app.services.randomInt(count + 1);
    int q = positions[static_cast<std::size_t>(k - 1)];
    if (!app.store.doneShown(shown, q)) return q;

    q = firstNotDone(app, shown, positions);
    if (q != 0) return q;
    // With one direction and all done, the last due position is given.
    if (app.quiz.directionOption != 0) return positions.back();
    shown = shown == 1 ? 2 : 1;
    positions = duePositions(app, shown);
    q = firstNotDone(app, shown, positions);
    return q != 0 ? q : positions.back();
}
