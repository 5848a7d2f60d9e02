/*
 * Computes each new memory state from the old one, the grade and the elapsed days, without
 * changing the object. first, afterDays and sameDay are the ways in; each returns a stability and
 * a difficulty already clamped, which keeps the powers and divisions of the next step away from
 * zero. afterDays works out recall before anything else, because the gain and the lapse both
 * depend on how much was forgotten.
 */
#include "progress/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace {

double clampDifficulty(double d)
{
    return std::clamp(d, 1.0, 10.0);
}

double clampStability(double s)
{
    return std::clamp(s, Fsrs::kMinStability, Fsrs::kMaxStability);
}

int gradeValue(Grade grade)
{
    return static_cast<int>(grade);
}

}  // namespace

Fsrs::Fsrs(const FsrsParameters& parameters) : p_(parameters), decay_(-parameters.w[20])
{
    // Solves (1 + factor_) ^ decay_ = 0.9, so recall is 0.9 when the elapsed days equal the
    // stability; w20 must not be zero.
    factor_ = std::pow(0.9, 1.0 / decay_) - 1.0;
}

double Fsrs::retrievability(double elapsedDays, double stability) const
{
    return std::pow(1.0 + factor_ * std::max(elapsedDays, 0.0) / stability, decay_);
}

double Fsrs::intervalDays(double stability) const
{
    // The inverse of retrievability: at a desired retention of 0.9 the bracket equals factor_ and
    // the interval is the stability itself.
    return stability / factor_ * (std::pow(p_.desiredRetention, 1.0 / decay_) - 1.0);
}

int Fsrs::scheduledDays(double stability) const
{
    const double days = std::round(intervalDays(stability));
    // Clamped before the cast, so a huge interval cannot overflow int; a stability of 0.212 at
    // retention 0.9 rounds to 0 and becomes 1 day.
    return static_cast<int>(std::clamp(days, 1.0, static_cast<double>(kMaxIntervalDays)));
}

double Fsrs::initialDifficulty(Grade grade) const
{
    // Again gives w4 itself, 6.4133 by default; Easy gives about -4.77, which is why first clamps
    // the result.
    return w(4) - std::exp(w(5) * (gradeValue(grade) - 1)) + 1.0;
}

double Fsrs::nextDifficulty(double difficulty, Grade grade) const
{
    // Good changes nothing here, leaving just the reversion below; Again adds twice w6.
    const double change = -w(6) * (gradeValue(grade) - 3);
    // The change shrinks as D nears 10, so one miss too many does not pin it there.
    const double damped = difficulty + change * (10.0 - difficulty) / 9.0;
    // Mean reversion towards the difficulty of an easy first answer, taken
    // unclamped as the model defines it.
    return clampDifficulty(w(7) * initialDifficulty(Grade::Easy) + (1.0 - w(7)) * damped);
}

double Fsrs::stabilityAfterRecall(double difficulty, double stability, double r, Grade grade) const
{
    const double hardPenalty = grade == Grade::Hard ? w(15) : 1.0;
    const double easyBonus = grade == Grade::Easy ? w(16) : 1.0;
    // At r = 1 the bracket with r is zero and stability stays as it was; the more was forgotten,
    // the larger the gain.
    const double increase = std::exp(w(8)) * (11.0 - difficulty) * std::pow(stability, -w(9)) *
                            (std::exp(w(10) * (1.0 - r)) - 1.0) * hardPenalty * easyBonus;
    return clampStability(stability * (1.0 + increase));
}

double Fsrs::stabilityAfterLapse(double difficulty, double stability, double r) const
{
    const double lapse = w(11) * std::pow(difficulty, -w(12)) * (std::pow(stability + 1.0, w(13)) - 1.0) *
                         std::exp(w(14) * (1.0 - r));
    // A lapse never leaves the memory stronger than a same-day Again would.
    return clampStability(std::min(lapse, stability / std::exp(w(17) * w(18))));
}

double Fsrs::stabilityAfterSameDay(double stability, Grade grade) const
{
    // With the default weights, Again at stability 1 gives exp(0.5425 * -1.9088), about 0.36.
    double increase = std::exp(w(17) * (gradeValue(grade) - 3 + w(18))) * std::pow(stability, -w(19));
    // A passing answer never lowers stability, however large it already is.
    if (grade != Grade::Again) increase = std::max(increase, 1.0);
    return clampStability(stability * increase);
}

MemoryState Fsrs::first(Grade grade) const
{
    // Grades 1 to 4 pick w0 to w3, so a first Good starts at 2.3065 days by default.
    return {clampStability(w(gradeValue(grade) - 1)), clampDifficulty(initialDifficulty(grade))};
}

MemoryState Fsrs::afterDays(MemoryState state, double elapsedDays, Grade grade) const
{
    const double r = retrievability(elapsedDays, state.stability);
    const double s = grade == Grade::Again ? stabilityAfterLapse(state.difficulty, state.stability, r)
                                           : stabilityAfterRecall(state.difficulty, state.stability, r, grade);
    return {s, nextDifficulty(state.difficulty, grade)};
}

MemoryState Fsrs::sameDay(MemoryState state, Grade grade) const
{
    return {stabilityAfterSameDay(state.stability, grade), nextDifficulty(state.difficulty, grade)};
}
