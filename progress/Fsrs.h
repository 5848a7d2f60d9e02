#pragma once
// The memory model behind the review schedule: FSRS-6, a model of how the
// probability of recalling one item falls with time (its stability S, in
// days until recall falls to 90 %) and how much each answer raises or
// lowers that stability (its difficulty D, 1 to 10). Grades come from a
// click, so only Again (wrong) and Good (right) occur here; Hard and Easy
// are kept so the published formulas stay whole.

#include <array>

enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// The 21 weights w0..w20 and the retention the schedule aims at.
struct FsrsParameters {
    std::array<double, 21> w{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
                             1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    double desiredRetention = 0.9;
};

struct MemoryState {
    double stability = 0;
    double difficulty = 0;
};

class Fsrs {
public:
    static constexpr double kMinStability = 0.001;
    static constexpr double kMaxStability = 36500;
    static constexpr int kMaxIntervalDays = 36500;

    explicit Fsrs(const FsrsParameters& parameters = {});

    const FsrsParameters& parameters() const { return p_; }

    // The probability of recall after elapsedDays at this stability.
    double retrievability(double elapsedDays, double stability) const;
    // The days until recall falls to the desired retention, not rounded.
    double intervalDays(double stability) const;
    // The whole days until the next review: at least one, at most a century.
    int scheduledDays(double stability) const;

    // The state after the first answer ever.
    MemoryState first(Grade grade) const;
    // The state after an answer on a later day, elapsedDays after the last one.
    MemoryState afterDays(MemoryState state, double elapsedDays, Grade grade) const;
    // The state after a further answer on the same day as the last one.
    MemoryState sameDay(MemoryState state, Grade grade) const;

    // The pieces, as the model defines them; public so they can be checked one by one.
    double initialDifficulty(Grade grade) const;  // not clamped
    double nextDifficulty(double difficulty, Grade grade) const;
    double stabilityAfterRecall(double difficulty, double stability, double retrievability, Grade grade) const;
    double stabilityAfterLapse(double difficulty, double stability, double retrievability) const;
    double stabilityAfterSameDay(double stability, Grade grade) const;

private:
    double w(int i) const { return p_.w[static_cast<std::size_t>(i)]; }

    FsrsParameters p_;
    double decay_;   // the power of the forgetting curve, -w20
    double factor_;  // makes recall 90 % after S days whatever the power
};
