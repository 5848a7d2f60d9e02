#pragma once
// Failures that abandon a protected body, and the orderly end of the program.
// Both are exceptions so that every loop unwinds and releases what it holds.

#include <stdexcept>
#include <string>
#include <utility>

// Thrown to end the program; main() catches it and returns the status.
struct ProgramExit {
    int status = 0;
};

// A failing operation (a file that cannot be opened or read, a line missing).
// What it says is for developers; the user is told by the failure's number.
class TrapFailure : public std::runtime_error {
public:
    explicit TrapFailure(int number, const std::string& what = "read failure")
        : std::runtime_error(what), number_(number)
    {
    }
    int number() const { return number_; }

private:
    int number_;
};

// Failure numbers in the style of the old runtime, shown for untrapped failures.
inline constexpr int kFailureFileNotFound = 53;
inline constexpr int kFailureReadPastEnd = 62;
inline constexpr int kFailureBadNumber = 13;
inline constexpr int kFailureBadFile = 54;
inline constexpr int kFailureOutOfMemory = 7;
inline constexpr int kFailureInternal = 51;

// Runs body; when an operation inside it fails, the rest of the body is
// abandoned and recovery runs instead. Traps nest; the innermost catches.
template <class Body, class Recovery>
void withErrorTrap(Body&& body, Recovery&& recovery)
{
    bool failed = false;
    try {
        std::forward<Body>(body)();
    } catch (const TrapFailure&) {
        failed = true;
    }
    if (failed) std::forward<Recovery>(recovery)();
}
