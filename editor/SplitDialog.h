#pragma once
// The small dialog that asks after which record the loaded file is to be
// split, with a proposal of half the file.

#include <string>

struct App;

inline constexpr int kSplitDialog = 2;

// Control ids of the dialog.
inline constexpr int kSplitCountText = 101;
inline constexpr int kSplitQuestionText = 102;
inline constexpr int kSplitNumberField = 103;
inline constexpr int kSplitCancelButton = 11;
inline constexpr int kSplitContinueButton = 12;

// Half the record count, a half going to the even neighbour: 7 gives 4, 5 gives 2.
int proposedSplit(int recordCount);

// The typed text as a number: blanks trimmed, the leading number read (sign,
// digits, decimals, an exponent with E or D), any fraction cut toward zero;
// a text without a number reads as 0. Huge values are held at +-1e9.
long long splitNumberOf(const std::string& text);

// Shows the dialog until the user cancels (false) or confirms a number from
// 1 to recordCount - 1 (true, with splitAfter set). Numbers outside that range
// are refused with a beep and an emptied field.
bool runSplitDialog(App& app);
