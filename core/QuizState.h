#pragma once
// The quiz's options, current question and statistics; one instance lives for
// the whole run, so a visit to another mode resumes where the quiz was.

#include <cstdint>
#include <vector>

struct QuizState {
    std::uint8_t helpAfter = 2;        // 0 none, 1 after one attempt, 2 after two
    std::uint8_t directionOption = 0;  // 0 random, 1 always field-2 text shown, 2 always field-1 text shown
    int shownView = 1;
    std::int16_t questionPos = 0;
    std::int16_t topRow = 0;
    std::int32_t attempts = 0;
    bool lastAnswerWrong = false;
    std::int16_t doneCount = 0;
    std::int16_t notMasteredCount = 0;
    std::int32_t missTotal = 0;
    bool scrollPressed = false;
    // Asking only what is due: the records new or due when the run began
    // (index by record number, slot 0 unused).
    bool dueOnly = false;
    std::vector<bool> dueRecords;
    // The answer view's position the keyboard's focus row is on, 0 for none.
    int answerFocus = 0;
    // When the current question was put, for the time its answer took.
    std::int64_t questionShownMs = 0;
};
