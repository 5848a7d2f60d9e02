#pragma once
// What the program remembers of one record asked in one direction: the
// model's state after its graded answers, when it is due again, and how
// often it was answered and missed. Days are whole days since 1 January
// 1970 in the learner's calendar.

#include "progress/Fsrs.h"

struct CardMemory {
    MemoryState state;
    int lastDay = 0;  // day of the last graded answer
    int dueDay = 0;   // first day on which it is asked again
    int answers = 0;  // graded answers, all days
    int misses = 0;   // of them wrong

    bool isNew() const { return answers == 0; }
    bool isDue(int today) const { return !isNew() && dueDay <= today; }
    // The model's probability of recall at the end of today: a record missed
    // today counts as not known, though just after the answer recall is sure.
    double recallAtEndOf(const Fsrs& model, int today) const;
};

// The memory after one more answer on that day. The first answer of a day
// is the day's grade and moves the long-term memory; further answers the
// same day are the drill's repetitions and take the model's same-day step.
// A day before the last one (the clock was set back) counts as the same day.
CardMemory afterAnswer(const Fsrs& model, const CardMemory& before, int day, Grade grade);
