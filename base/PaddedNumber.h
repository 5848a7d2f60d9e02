#pragma once
// The shared number formatter of the statistics and the overview.

#include <string>

// value right-aligned in width characters, then the run of k blanks in front
// doubled to 2k; a negative value gets one blank more at the end.
std::string PaddedNumber(long value, int width, int decimals);
