/*
 * Picks the model step for one graded answer by comparing its day with the last one, then derives
 * the due day and the counts from the result.
 */
#include "progress/CardMemory.h"

#include <algorithm>

double CardMemory::recallAtEndOf(const Fsrs& model, int today) const
{
    if (isNew()) return 0;
    return model.retrievability(today - lastDay + 1, state.stability);
}

CardMemory afterAnswer(const Fsrs& model, const CardMemory& before, int day, Grade grade)
{
    CardMemory after = before;
    if (before.isNew()) {
        after.state = model.first(grade);
    } else if (day <= before.lastDay) {
        after.state = model.sameDay(before.state, grade);
    } else {
        after.state = model.afterDays(before.state, day - before.lastDay, grade);
    }
    // A clock set back never moves the last answer into the past.
    after.lastDay = before.isNew() ? day : std::max(day, before.lastDay);
    // Needs the new stability and lastDay from above; scheduledDays is at least 1, so the due day
    // falls after lastDay.
    after.dueDay = after.lastDay + model.scheduledDays(after.state.stability);
    ++after.answers;
    if (grade == Grade::Again) ++after.misses;
    return after;
}
