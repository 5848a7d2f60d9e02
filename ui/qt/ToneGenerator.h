#pragma once
// Square-wave tones and the warning beep, played through the desktop's sound
// server (PulseAudio, or PipeWire serving the same protocol). The server's
// client library is opened at the first sound, so a program that never sounds
// loads none of it. Without the library or a server every sound stays silent;
// the caller's waits take the same time either way.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ToneGenerator {
public:
    using Clock = std::chrono::steady_clock;

    ToneGenerator();
    ~ToneGenerator();
    ToneGenerator(const ToneGenerator&) = delete;
    ToneGenerator& operator=(const ToneGenerator&) = delete;

    // Queues the whole tone, to sound until `end`, and returns at once. A tone
    // asked for before the previous one has ended, or right after, starts at
    // that end and continues its sound seamlessly. Frequencies below 20 Hz
    // are silence of that length.
    void play(int frequency, Clock::time_point end);
    // A short tone of its own that does not hold the caller; skipped while an
    // earlier sound still plays. False when no sound server can take it.
    bool beep();
    // Opens the client library and connects to the server in the background,
    // so that the first sound need not wait for either.
    void prepare();

private:
    struct Library;
    struct Server;
    bool ensureServer(Clock::time_point now);

    std::unique_ptr<Library> library_;
    bool libraryMissing_ = false;
    std::unique_ptr<Server> server_;
    // A server that could not be reached is asked again only after a while:
    // every tone must take its own time, not a connection attempt's.
    Clock::time_point retryAt_{};
    // Where the queued sound ends, in the caller's time.
    Clock::time_point queuedEnd_{};
};

// A 16-bit mono square wave of that frequency, starting with its high half.
std::vector<std::int16_t> squareWave(int frequency, int sampleRate, std::size_t sampleCount);

// The rate the tones are made at: the rate the default sink runs at, so the
// server passes them on sample for sample; else the server's default rate;
// else 48 kHz. A rate of 0 is one the server did not tell.
std::uint32_t toneRate(std::uint32_t sinkRate, std::uint32_t serverRate);
