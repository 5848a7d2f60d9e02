#pragma once
// Work of many megabytes spread over the cores: a file of long texts is read
// and sorted mostly in memory new to the program, which costs the same on
// each core and so takes a fraction of the time on several.

#include <cstddef>
#include <functional>

// Enough bytes of work to be worth starting a thread for.
inline constexpr std::size_t kBytesWorthAThread = std::size_t{512} << 10;

// How many cores work of that many bytes is best spread over: one for work
// too small to be worth a thread, and never more than a few.
std::size_t coresFor(std::size_t bytes);

// Runs part(0) .. part(parts - 1) on this thread and on threads kept for it,
// each part once, in no set order (all on this thread where no threads can
// be had). Returns when all have ended; the first exception of a part is
// thrown on here. No parts, no work.
void runInParallel(std::size_t parts, const std::function<void(std::size_t)>& part);

// Runs each(0) .. each(count - 1) the same way, in at most `parts` runs of
// items that follow one another, of about equal length (one run for no parts).
void forEachInParallel(std::size_t count, std::size_t parts, const std::function<void(std::size_t)>& each);
