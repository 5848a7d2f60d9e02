// Plays tones through the real backend into a running sound server, records
// what the server plays (the monitor of its sink) and checks by ear, so to
// speak: every tone there, in order, of its frequency and lasting from its
// call to its end (the call returns a set moment before), with no gap
// between tones that follow each other.
//
//     lernquirl_tone_check quiz|long|beep SOURCE RATE [RAW_FILE]
//     lernquirl_tone_check silent
//
// quiz: the quiz's tones for wrong, wrong, right, right on the last term (the
// ten rising tones), wrong. long: 200 tones back to back. beep: two warning
// beeps. SOURCE is the monitor to record, RATE the server's sample rate;
// RAW_FILE keeps the recording as raw 16-bit mono samples.
// silent: no server in reach; every tone must still take its time.
// Prints a table of the tones heard and exits 1 when a check fails.

#include "ToneListening.h"

#include "ui/qt/QtServices.h"

#include <QApplication>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr int kWrongFrequency = 700;
constexpr int kTickMsHere = 55;
constexpr double kLengthTolerance = 5.0;  // ms: the calls return a moment late on a busy machine
constexpr double kLatencyLimit = 25.0;    // ms
constexpr std::chrono::milliseconds kReturnsEarly(QtServices::kToneReturnsEarlyMs);

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return Ms(b - a).count();
}

// One sound the program asked for, and when its call ran.
struct Asked {
    int frequency = 0;
    Clock::time_point called;
    Clock::time_point ends;      // when its time is up: a tone call returns a set moment before
    bool joinsPrevious = false;  // called right as the previous tone ended
};

// Records the monitor in its own thread, noting when each piece arrived.
class Recorder {
public:
    Recorder(const std::string& source, int rate) : rate_(rate)
    {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(rate), 1};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        // Pieces of about 11 ms: the recording must not make the server run
        // in shorter periods than the program asks for.
        attr.fragsize = static_cast<std::uint32_t>(kFragmentFrames * sizeof(std::int16_t));
        int error = 0;
        stream_ = pa_simple_new(nullptr, "Lernquirl tone check", PA_STREAM_RECORD, source.c_str(), "monitor",
                                &spec, nullptr, &attr, &error);
        if (!stream_) {
            std::fprintf(stderr, "cannot record %s: %s\n", source.c_str(), pa_strerror(error));
            std::exit(2);
        }
        thread_ = std::thread([this] { run(); });
    }
    ~Recorder()
    {
        stop();
        pa_simple_free(stream_);
    }
    void stop()
    {
        running_ = false;
        if (thread_.joinable()) thread_.join();
    }

    std::vector<std::int16_t> samples;
    // For each piece: the index of its first sample and when it arrived.
    std::vector<std::pair<std::size_t, Clock::time_point>> arrivals;

    // When the sample was played, at the latest. The recording runs without
    // a break, so sample i was played at start + i / rate; every piece
    // arrived after its last sample was played, and the earliest arrival
    // relative to its samples bounds the start from above.
    Clock::time_point heardBy(std::size_t index) const
    {
        Clock::time_point start = Clock::time_point::max();
        for (const auto& [first, at] : arrivals) start = std::min(start, at - sampleTime(first + kPiece));
        return start + sampleTime(index);
    }

private:
    static constexpr std::size_t kPiece = 240;
    static constexpr std::size_t kFragmentFrames = 512;

    Clock::duration sampleTime(std::size_t index) const
    {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(index) / rate_));
    }

    void run()
    {
        std::vector<std::int16_t> piece(kPiece);
        while (running_) {
            int error = 0;
            if (pa_simple_read(stream_, piece.data(), piece.size() * sizeof(std::int16_t), &error) < 0) {
                std::fprintf(stderr, "recording failed: %s\n", pa_strerror(error));
                std::exit(2);
            }
            arrivals.emplace_back(samples.size(), Clock::now());
            samples.insert(samples.end(), piece.begin(), piece.end());
        }
    }

    int rate_;
    pa_simple* stream_ = nullptr;
    std::atomic<bool> running_{true};
    std::thread thread_;
};

// Plays silence all along: a sink with nothing to play stops, and so does
// the recording of its monitor, which must run without a break to tell gaps
// and delays.
class Keeper {
public:
    explicit Keeper(int rate)
    {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(rate), 1};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        // 60 ms: the server's periods stay no shorter than the program asks for.
        attr.tlength = static_cast<std::uint32_t>(rate * 60 / 1000 * 2);
        attr.prebuf = static_cast<std::uint32_t>(-1);
        attr.minreq = static_cast<std::uint32_t>(-1);
        int error = 0;
        stream_ = pa_simple_new(nullptr, "Lernquirl tone check", PA_STREAM_PLAYBACK, nullptr, "silence", &spec,
                                nullptr, &attr, &error);
        if (!stream_) {
            std::fprintf(stderr, "cannot play silence: %s\n", pa_strerror(error));
            std::exit(2);
        }
        thread_ = std::thread([this, rate] {
            const std::vector<std::int16_t> silence(static_cast<std::size_t>(rate / 100));
            int error = 0;
            while (running_)
                if (pa_simple_write(stream_, silence.data(), silence.size() * sizeof(std::int16_t), &error) < 0)
                    break;
        });
    }
    ~Keeper()
    {
        running_ = false;
        thread_.join();
        pa_simple_free(stream_);
    }

private:
    pa_simple* stream_ = nullptr;
    std::atomic<bool> running_{true};
    std::thread thread_;
};


std::vector<Asked> playQuiz(QtServices& services)
{
    std::vector<Asked> asked;
    auto tone = [&](int frequency) {
        const Clock::time_point called = Clock::now();
        const bool joins = !asked.empty() && msBetween(asked.back().ends, called) < 5;
        services.tone(frequency, 1);
        asked.push_back({frequency, called, Clock::now() + kReturnsEarly, joins});
    };
    // Wrong, wrong: the wrong-answer tone, then the quiz's pause of 3 ticks.
    for (int i = 0; i < 2; ++i) {
        tone(kWrongFrequency);
        services.pause(3);
    }
    // Right (no tone), right on the last term: the rising run of ten.
    for (int f = 100; f <= 1000; f += 100) tone(f);
    // The user reads the message, then answers wrongly.
    services.pause(10);
    tone(kWrongFrequency);
    return asked;
}

std::vector<Asked> playLong(QtServices& services)
{
    std::vector<Asked> asked;
    for (int i = 0; i < 200; ++i) {
        const int frequency = 100 * (1 + i % 10);
        const Clock::time_point called = Clock::now();
        services.tone(frequency, 1);
        asked.push_back({frequency, called, Clock::now() + kReturnsEarly, i > 0});
    }
    return asked;
}

std::vector<Asked> playBeeps(QtServices& services)
{
    std::vector<Asked> asked;
    for (int i = 0; i < 2; ++i) {
        const Clock::time_point called = Clock::now();
        services.beep();
        // The beep does not hold the caller; its sound lasts 120 ms.
        asked.push_back({kBeepFrequency, called, called + std::chrono::milliseconds(120), false});
        services.pause(5);
    }
    return asked;
}

int checkSilent(QtServices& services)
{
    int failures = 0;
    for (int i = 0; i < 20; ++i) {
        const int ticks = i % 3;
        const Clock::time_point called = Clock::now();
        services.tone(100 * (1 + i % 10), ticks);
        const double waited = msBetween(called, Clock::now());
        const double early = QtServices::kToneReturnsEarlyMs;
        const bool ok = waited >= kTickMsHere * ticks - early - 1 && waited <= kTickMsHere * (ticks + 1) + 10;
        std::printf("tone %2d of %d ticks waited %6.1f ms%s\n", i + 1, ticks, waited, ok ? "" : "  WRONG");
        failures += !ok;
    }
    services.beep();
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string scenario = argc > 1 ? argv[1] : "";
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QtServices services;
    if (scenario == "silent") return checkSilent(services);
    if ((argc != 4 && argc != 5) || (scenario != "quiz" && scenario != "long" && scenario != "beep")) {
        std::fputs("usage: lernquirl_tone_check quiz|long|beep SOURCE RATE | silent\n", stderr);
        return 2;
    }
    const int rate = std::atoi(argv[3]);
    Keeper keeper(rate);
    Recorder recorder(argv[2], rate);
    // A null sink starts with two seconds of sound rendered ahead and takes
    // the short delay the streams ask for only once that has run out; a
    // sound card's sink would take it at once. Meanwhile the sound server is
    // connected in the background, as in the program once its first screen waits.
    services.pause(50);
    const std::vector<Asked> asked =
        scenario == "quiz" ? playQuiz(services) : (scenario == "long" ? playLong(services) : playBeeps(services));
    services.pause(6);
    recorder.stop();

    const std::vector<std::int16_t>& s = recorder.samples;
    if (argc == 5) {
        // The recording as raw 16-bit mono samples, to listen to or look at.
        if (FILE* out = std::fopen(argv[4], "wb")) {
            std::fwrite(s.data(), sizeof(std::int16_t), s.size(), out);
            std::fclose(out);
        }
    }
    int peak = 0;
    for (const std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    const int threshold = std::max(peak * 2 / 5, 200);
    const std::vector<Heard> heard = listen(s, threshold, rate);
    const auto ms = [rate](std::size_t samples) { return 1000.0 * static_cast<double>(samples) / rate; };

    int failures = 0;
    const auto fail = [&failures](const char* what) {
        std::printf("  FAILED: %s\n", what);
        ++failures;
    };
    std::printf("%zu tones asked for, %zu heard (peak %d)\n", asked.size(), heard.size(), peak);
    if (heard.size() != asked.size()) fail("not every tone was heard as one tone");
    double worstLatency = -1000, firstLatency = 0, worstLength = 0, worstJoinGap = 0;
    const bool quiet = asked.size() > 20;
    for (std::size_t i = 0; i < std::min(heard.size(), asked.size()); ++i) {
        const Heard& h = heard[i];
        const Asked& a = asked[i];
        const double asks = msBetween(a.called, a.ends);
        const double length = ms(h.span.end - h.span.begin);
        const double gap = i == 0 ? 0.0 : ms(h.span.begin - heard[i - 1].span.end);
        const bool joined = i > 0 && h.sounding == heard[i - 1].sounding;
        // A tone that starts a sound of its own: from the call to the sound.
        const double latency = joined ? 0.0 : msBetween(a.called, recorder.heardBy(h.span.begin));
        if (i == 0)
            firstLatency = latency;
        else
            worstLatency = std::max(worstLatency, latency);
        const double lengthError = a.joinsPrevious ? 0.0 : std::abs(length - asks);
        worstLength = std::max(worstLength, lengthError);
        if (a.joinsPrevious) worstJoinGap = std::max(worstJoinGap, joined ? 0.0 : gap);
        const bool ok = h.frequency == a.frequency &&
                        (a.joinsPrevious ? joined : lengthError <= kLengthTolerance) && latency <= kLatencyLimit;
        // A long run that went wrong shows where it first did, not every row after.
        if (!quiet || (!ok && failures < 5))
            std::printf("%3zu: asked %4d Hz for %6.1f ms | heard %4d Hz for %6.1f ms, gap before %7.1f ms, %s%s\n",
                        i + 1, a.frequency, asks, h.frequency, length, gap,
                        joined ? "joined" : ("delay " + std::to_string(std::lround(latency)) + " ms").c_str(),
                        ok ? "" : "  WRONG");
        if (!ok) ++failures;
        // Joined tones: the length is the step between the two deadlines, a
        // whole number of ticks (the calls return a moment after them).
        if (a.joinsPrevious && i > 0) {
            const double step = msBetween(asked[i - 1].ends, a.ends);
            const double ticks = kTickMsHere * std::round(step / kTickMsHere);
            if (std::abs(length - ticks) > kLengthTolerance) {
                std::printf("     length %.1f ms against %.0f ms between the deadlines  WRONG\n", length, ticks);
                ++failures;
            }
        }
    }
    std::printf(
        "first tone's delay (connected in the background while the program waited): %.1f ms; "
        "worst later delay: %.1f ms "
        "(both at most the recording's own delay longer)\n",
        firstLatency, worstLatency);
    std::printf("worst length error of a tone after a pause: %.1f ms; gaps between joined tones: %.1f ms\n",
                worstLength, worstJoinGap);
    std::printf("%s\n", failures == 0 ? "all tones heard whole and in order" : "TONES WRONG");
    return failures == 0 ? 0 : 1;
}
