// The memory model against the values its public description gives, and
// the reference schedule of its default parameters.

#include "progress/CardMemory.h"
#include "progress/Fsrs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The older version 4 defaults, for which the description works an example
// of the stability after a lapse. The weights past 16 only cap that value,
// and are left at 0 so that nothing caps it.
FsrsParameters version4Parameters()
{
    FsrsParameters p;
    p.w = {1, 2, 3, 4, 5, 0.5, 0.5, 0.2, 1.4, 0.2, 0.8, 2, 0.2, 0.2, 1, 0.5, 2, 0, 0, 0, 0.5};
    return p;
}

TEST(Fsrs, RecallIsNinetyPercentAfterStabilityDaysAndTheIntervalIsTheStability)
{
    const Fsrs model;
    for (const double s : {0.1, 1.0, 2.3065, 17.0, 365.0, 10000.0}) {
        SCOPED_TRACE(s);
        EXPECT_NEAR(model.retrievability(s, s), 0.9, 1e-12);
        EXPECT_NEAR(model.intervalDays(s), s, 1e-9 * s);
        EXPECT_DOUBLE_EQ(model.retrievability(0, s), 1.0);
    }
}

TEST(Fsrs, RecallFallsWithTimeAndAHigherRetentionGivesShorterIntervals)
{
    const Fsrs model;
    EXPECT_GT(model.retrievability(1, 10), model.retrievability(2, 10));
    EXPECT_GT(model.retrievability(5, 20), model.retrievability(5, 10));
    FsrsParameters strict;
    strict.desiredRetention = 0.95;
    FsrsParameters lax;
    lax.desiredRetention = 0.8;
    EXPECT_LT(Fsrs(strict).intervalDays(30), 30);
    EXPECT_GT(Fsrs(lax).intervalDays(30), 30);
    EXPECT_NEAR(Fsrs(strict).retrievability(Fsrs(strict).intervalDays(30), 30), 0.95, 1e-9);
}

TEST(Fsrs, ScheduledDaysAreWholeDaysFromOneToACentury)
{
    const Fsrs model;
    EXPECT_EQ(model.scheduledDays(0.212), 1);
    EXPECT_EQ(model.scheduledDays(2.3065), 2);
    EXPECT_EQ(model.scheduledDays(10.971), 11);
    EXPECT_EQ(model.scheduledDays(Fsrs::kMaxStability), Fsrs::kMaxIntervalDays);
}

TEST(Fsrs, FirstAnswerTakesTheInitialWeights)
{
    const Fsrs model;
    const auto& w = model.parameters().w;
    // Stability is w[G-1]; the difficulty of a first Again is w4 itself.
    EXPECT_DOUBLE_EQ(model.first(Grade::Again).stability, w[0]);
    EXPECT_DOUBLE_EQ(model.first(Grade::Good).stability, w[2]);
    EXPECT_DOUBLE_EQ(model.first(Grade::Easy).stability, w[3]);
    EXPECT_DOUBLE_EQ(model.initialDifficulty(Grade::Again), w[4]);
    EXPECT_NEAR(model.first(Grade::Good).difficulty, w[4] - std::exp(2 * w[5]) + 1, 1e-12);
    // An easy first answer would fall below 1 and is held at 1.
    EXPECT_LT(model.initialDifficulty(Grade::Easy), 1);
    EXPECT_DOUBLE_EQ(model.first(Grade::Easy).difficulty, 1);
}

TEST(Fsrs, LapseStabilityMatchesTheWorkedExampleOfTheDescription)
{
    // "if D = 2 and R = 0.9, with default parameters, S'f(S = 100) ≈ 3 and S'f(S = 1) ≈ 0.3"
    const Fsrs model(version4Parameters());
    EXPECT_NEAR(model.stabilityAfterLapse(2, 100, 0.9), 3.0, 0.1);
    EXPECT_NEAR(model.stabilityAfterLapse(2, 1, 0.9), 0.3, 0.02);
    EXPECT_NEAR(model.stabilityAfterLapse(2, 100, 0.9),
                2 * std::pow(2, -0.2) * (std::pow(101, 0.2) - 1) * std::exp(0.1), 1e-9);
}

TEST(Fsrs, DifficultyStaysBetweenOneAndTenAndMovesLessNearTen)
{
    const Fsrs model;
    double up = 5;
    double down = 5;
    for (int i = 0; i < 200; ++i) {
        up = model.nextDifficulty(up, Grade::Again);
        down = model.nextDifficulty(down, Grade::Easy);
        ASSERT_GE(up, 1);
        ASSERT_LE(up, 10);
        ASSERT_GE(down, 1);
        ASSERT_LE(down, 10);
    }
    EXPECT_GT(up, 9.9);
    EXPECT_LT(down, 1.1);
    // The same miss raises a low difficulty more than a high one.
    EXPECT_GT(model.nextDifficulty(3, Grade::Again) - 3, model.nextDifficulty(8, Grade::Again) - 8);
    EXPECT_NEAR(model.nextDifficulty(5, Grade::Good), 5 + 0.001 * (model.initialDifficulty(Grade::Easy) - 5),
                1e-12);
}

TEST(Fsrs, SameDayAnswersNeverLowerStabilityWhenRightAndLowerItWhenWrong)
{
    const Fsrs model;
    for (const double s : {0.2, 2.0, 50.0, 5000.0}) {
        SCOPED_TRACE(s);
        EXPECT_GE(model.stabilityAfterSameDay(s, Grade::Good), s);
        EXPECT_LT(model.stabilityAfterSameDay(s, Grade::Again), s);
    }
}

TEST(Fsrs, RecallAfterAReviewRaisesStabilityMoreTheLowerRecallWas)
{
    const Fsrs model;
    const double early = model.stabilityAfterRecall(5, 10, 0.95, Grade::Good);
    const double late = model.stabilityAfterRecall(5, 10, 0.7, Grade::Good);
    EXPECT_GT(early, 10);
    EXPECT_GT(late, early);
    EXPECT_LT(model.stabilityAfterRecall(5, 10, 0.9, Grade::Hard),
              model.stabilityAfterRecall(5, 10, 0.9, Grade::Good));
    EXPECT_GT(model.stabilityAfterRecall(5, 10, 0.9, Grade::Easy),
              model.stabilityAfterRecall(5, 10, 0.9, Grade::Good));
}

// The schedule the model's reference implementation publishes for its
// default parameters: right twice on the first day, right on every due day,
// then missed twice and right again on one day, and right on every due day.
// Each row is an answer: its grade, whether it is a further answer of the
// same day, and the interval it gives.
TEST(Fsrs, DefaultScheduleMatchesThePublishedReferenceIntervals)
{
    struct Step {
        Grade grade;
        bool sameDay;
        int interval;
    };
    const std::vector<Step> steps = {
        {Grade::Good, false, 2},   {Grade::Good, true, 2},    {Grade::Good, false, 11}, {Grade::Good, false, 46},
        {Grade::Good, false, 163}, {Grade::Good, false, 498}, {Grade::Again, false, 7}, {Grade::Again, true, 2},
        {Grade::Good, true, 2},    {Grade::Good, false, 4},   {Grade::Good, false, 7},  {Grade::Good, false, 12},
        {Grade::Good, false, 21},
    };
    const Fsrs model;
    CardMemory memory;
    int day = 19000;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        if (!steps[i].sameDay && !memory.isNew()) day = memory.dueDay;
        memory = afterAnswer(model, memory, day, steps[i].grade);
        EXPECT_EQ(memory.dueDay - day, steps[i].interval);
    }
    EXPECT_EQ(memory.answers, 13);
    EXPECT_EQ(memory.misses, 2);
}

TEST(CardMemory, FirstAnswerOfADayMovesTheLongTermMemoryAndLaterOnesOnlyTheShortTerm)
{
    const Fsrs model;
    CardMemory wrong = afterAnswer(model, {}, 100, Grade::Again);
    EXPECT_EQ(wrong.dueDay, 101) << "a record answered wrong comes due the next day";
    EXPECT_TRUE(wrong.isDue(101));
    EXPECT_FALSE(wrong.isDue(100));

    const CardMemory right = afterAnswer(model, {}, 100, Grade::Good);
    const CardMemory again = afterAnswer(model, right, 100, Grade::Good);
    EXPECT_DOUBLE_EQ(again.state.stability, model.sameDay(right.state, Grade::Good).stability);
    EXPECT_EQ(again.lastDay, 100);
    const CardMemory nextDay = afterAnswer(model, right, 102, Grade::Good);
    EXPECT_DOUBLE_EQ(nextDay.state.stability, model.afterDays(right.state, 2, Grade::Good).stability);

    // A clock set back counts as the same day and keeps the last day.
    const CardMemory back = afterAnswer(model, right, 95, Grade::Good);
    EXPECT_EQ(back.lastDay, 100);
    EXPECT_DOUBLE_EQ(back.state.stability, again.state.stability);
}

TEST(CardMemory, RecallIsTakenAtTheEndOfTheDaySoAMissTodayIsNotKnown)
{
    const Fsrs model;
    const CardMemory right = afterAnswer(model, {}, 100, Grade::Good);
    const CardMemory wrong = afterAnswer(model, {}, 100, Grade::Again);
    EXPECT_GE(right.recallAtEndOf(model, 100), 0.9);
    EXPECT_LT(wrong.recallAtEndOf(model, 100), 0.9);
    EXPECT_LT(right.recallAtEndOf(model, right.dueDay), 0.9);
    EXPECT_EQ(CardMemory{}.recallAtEndOf(model, 100), 0);
}

}  // namespace
