#pragma once
// The learning-file format (pure functions over bytes) and the interactive
// load and save operations that wrap it with the file selector and alerts.

#include <string>

struct App;

inline constexpr int kCountMultiplier1 = 17;
inline constexpr int kCountMultiplier2 = 11;

enum class SecondFileResult { Cancelled, Read, Rejected, Broken };

// The part of path after its last '/' or '\'.
std::string fileNameOf(const std::string& path);

void loadLearnFile(App& app);
SecondFileResult loadSecondFile(App& app);
void saveLearnFile(App& app);
