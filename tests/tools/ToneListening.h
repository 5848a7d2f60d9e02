#pragma once
// What a recording of the sound server's monitor holds: the stretches that
// sound, and the tones in them with their frequencies, told apart where one
// tone follows another without a gap.

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int kBeepFrequency = 880;

// A stretch of the recording that sounds, in samples.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A tone as heard.
struct Heard {
    int frequency = 0;
    Span span;
    std::size_t sounding = 0;  // which sounding stretch it belongs to
};

// The tones heard in a recording of 16-bit samples at the given rate; a sample
// above the threshold sounds.
std::vector<Heard> listen(const std::vector<std::int16_t>& s, int threshold, int rate);
