// Plays tones through the real backend into a running sound server, records
// what the server plays (the monitor of its sink) and checks by ear, so to
// speak: every tone there, in order, of its frequency and lasting from its
// call to its end (the call returns a set moment before), with no gap
// between tones that follow each other, and every tone that starts a sound
// heard at most 25 ms after its call, the first one after start included.
//
//     lernquirl_tone_check quiz|long|beep|idle|screen SOURCE RATE [RAW_FILE]
//     lernquirl_tone_check reference SOURCE RATE WAV_FILE [RAW_FILE]
//     lernquirl_tone_check silent
//
// quiz: the quiz's tones for wrong, wrong, right, right on the last term (the
// ten rising tones), wrong. long: 200 tones back to back. beep: two warning
// beeps. idle: a tone, then silence past the servers' idle time (both
// suspend a sink after 5 s with nothing to play), with nothing but the
// program's own stream on the server, then a tone again. screen: the real
// quiz screen, answered wrongly and then rightly to the end by clicks on its
// window, sounding through the real backend.
// reference: the same tones written to WAV_FILE and played by the server's
// own player (paplay), recorded and checked the same way: whether the server
// itself plays them whole on this machine at this moment.
// SOURCE is the monitor to record, RATE the sink's sample rate; RAW_FILE
// keeps the recording as raw 16-bit mono samples.
// silent: no server in reach; every tone must still take its time.
// Prints a table of the tones heard and a line "result: ..." with the
// delays, and exits 1 when a check fails.

#include "ToneListening.h"

#include "app/StartUp.h"
#include "core/App.h"
#include "quiz/QuizScreen.h"
#include "ui/qt/QtServices.h"
#include "ui/qt/ToneGenerator.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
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
// Both servers suspend a sink after 5 s with nothing to play (PulseAudio's
// suspend-on-idle module, WirePlumber's suspend timeout); a silence past that
// leaves the sound path as minutes of silence leave it.
constexpr int kIdleSilenceTicks = 160;  // 8.8 s
// A null sink starts with two seconds of sound rendered ahead and takes the
// short delay the streams ask for only once that has run out; a sound card's
// sink would take it at once.
constexpr int kSettleTicks = 50;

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
    // a break, so a piece that arrived holding samples up to j shows that
    // sample i was played (j - i) / rate before that arrival at the latest.
    // Only the pieces of the next 300 ms are asked: over longer stretches
    // the sink's own clock and the rendering ahead that a null sink settles
    // from at the start would count as delay or as time gained.
    Clock::time_point heardBy(std::size_t index) const
    {
        const auto reach = static_cast<std::size_t>(rate_ * 3 / 10);
        Clock::time_point best = Clock::time_point::max();
        for (const auto& [first, at] : arrivals) {
            const std::size_t last = first + kPiece;
            if (last < index || first > index + reach) continue;
            best = std::min(best, at - sampleTime(last - index));
        }
        return best;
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

// The backend as the program has it, noting when each tone and beep was
// asked for.
class ListenedServices : public QtServices {
public:
    std::vector<Asked> asked;

    void tone(int frequency, int ticks) override
    {
        const Clock::time_point called = Clock::now();
        const bool joins = !asked.empty() && msBetween(asked.back().ends, called) < 5;
        QtServices::tone(frequency, ticks);
        asked.push_back({frequency, called, Clock::now() + kReturnsEarly, joins});
    }

    void beep() override
    {
        const Clock::time_point called = Clock::now();
        QtServices::beep();
        // The beep does not hold the caller; its sound lasts 120 ms.
        asked.push_back({kBeepFrequency, called, called + std::chrono::milliseconds(120), false});
    }
};

void playQuiz(QtServices& services)
{
    // Wrong, wrong: the wrong-answer tone, then the quiz's pause of 3 ticks.
    for (int i = 0; i < 2; ++i) {
        services.tone(kWrongFrequency, 1);
        services.pause(3);
    }
    // Right (no tone), right on the last term: the rising run of ten.
    for (int f = 100; f <= 1000; f += 100) services.tone(f, 1);
    // The user reads the message, then answers wrongly.
    services.pause(10);
    services.tone(kWrongFrequency, 1);
}

void playLong(QtServices& services)
{
    for (int i = 0; i < 200; ++i) services.tone(100 * (1 + i % 10), 1);
}

void playBeeps(QtServices& services)
{
    for (int i = 0; i < 2; ++i) {
        services.beep();
        services.pause(5);
    }
}

// A person at the quiz screen, clicking its window as a mouse does, at a
// person's pace: a new run, one wrong answer, then right answers until the
// file is mastered; the message that says so is closed with Enter, and the
// screen is left by its back button. Learning files of numbered terms list
// term n at row n - 1 both ways, so the right answer's row is known.
class QuizPlayer : public QObject {
public:
    static constexpr int kTerms = 3;

    QuizPlayer(App& app, QWidget& window) : app_(app), window_(window)
    {
        // Further apart than a double click, which the screens take as one.
        timer_.setInterval(700);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { act(); });
        timer_.start();
    }
    bool finished() const { return step_ == Step::Done; }

private:
    enum class Step { Restart, Wrong, Right, Back, Done };

    void click(int x, int y)
    {
        QWindow* handle = window_.windowHandle();
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        // A press of human length.
        QTimer::singleShot(150, this, [handle, x, y] {
            QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        });
    }

    void act()
    {
        if (++actions_ > 60) {
            std::printf("the quiz screen did not come to its end\n");
            std::exit(1);
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            QTest::keyClick(modal, Qt::Key_Return);
            if (step_ == Step::Right) step_ = Step::Back;
            return;
        }
        const int rightRow = app_.quiz.questionPos - std::max<int>(app_.quiz.topRow, 1);
        switch (step_) {
            case Step::Restart:
                click(50, 132);
                step_ = Step::Wrong;
                break;
            case Step::Wrong:
                click(300, 146 + 33 * ((rightRow + 1) % kTerms));
                step_ = Step::Right;
                break;
            case Step::Right:
                click(300, 146 + 33 * rightRow);
                break;
            case Step::Back:
                click(100, 372);
                step_ = Step::Done;
                break;
            case Step::Done:
                break;
        }
    }

    App& app_;
    QWidget& window_;
    QTimer timer_;
    Step step_ = Step::Restart;
    int actions_ = 0;
};

void playScreen(ListenedServices& services)
{
    App app{services};
    prepareApp(app);
    services.openWindow(0, 0, 640, 441);
    app.store.currentFileName = "zahlen.LQO";
    app.store.recordCount = QuizPlayer::kTerms;
    for (int i = 1; i <= QuizPlayer::kTerms; ++i) {
        app.store.record(i).text1 = "Wort00" + std::to_string(i);
        app.store.record(i).text2 = "word00" + std::to_string(i);
    }
    app.store.rebuildIndex();
    QWidget* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible()) window = widget;
    if (!window) {
        std::printf("the quiz screen's window is not there\n");
        std::exit(2);
    }
    QuizPlayer player(app, *window);
    runQuizMode(app);
    services.closeWindow();
    // What the screen must have sounded: the wrong answer's tone, and the
    // rising run when the file was mastered.
    std::vector<int> frequencies;
    for (const Asked& a : services.asked) frequencies.push_back(a.frequency);
    const std::vector<int> expected{kWrongFrequency, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    if (!player.finished() || frequencies != expected) {
        std::printf("the quiz screen did not sound a wrong answer and a mastered file\n");
        std::exit(1);
    }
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

// The tones of a recording.
std::vector<Heard> listenTo(const std::vector<std::int16_t>& s, int rate, int* peakOut = nullptr)
{
    int peak = 0;
    for (const std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    if (peakOut) *peakOut = peak;
    const int threshold = std::max(peak * 2 / 5, 200);
    return listen(s, threshold, rate);
}

void keepRecording(const std::vector<std::int16_t>& s, const char* path)
{
    // The recording as raw 16-bit mono samples, to listen to or look at.
    if (!path) return;
    if (FILE* out = std::fopen(path, "ab")) {
        std::fwrite(s.data(), sizeof(std::int16_t), s.size(), out);
        std::fclose(out);
    }
}

struct Delays {
    double first = 0;  // of the first tone in the recording
    double worst = 0;  // of every tone that starts a sound
};

// Checks the program's tones against their calls; prints a table and
// returns the number of faults.
int checkProgramTones(const std::vector<Asked>& asked, const Recorder& recorder, int rate, Delays& delays)
{
    const std::vector<std::int16_t>& s = recorder.samples;
    int peak = 0;
    const std::vector<Heard> heard = listenTo(s, rate, &peak);
    const auto ms = [rate](std::size_t samples) { return 1000.0 * static_cast<double>(samples) / rate; };

    int failures = 0;
    std::printf("%zu tones asked for, %zu heard (peak %d)\n", asked.size(), heard.size(), peak);
    if (heard.size() != asked.size()) {
        std::printf("  FAILED: not every tone was heard as one tone\n");
        ++failures;
    }
    double worstLength = 0, worstJoinGap = 0;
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
        if (i == 0) delays.first = latency;
        delays.worst = std::max(delays.worst, latency);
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
        "first tone's delay: %.1f ms; worst delay: %.1f ms (both at most the recording's own delay longer)\n",
        delays.first, delays.worst);
    std::printf("worst length error of a tone after a pause: %.1f ms; gaps between joined tones: %.1f ms\n",
                worstLength, worstJoinGap);
    return failures;
}

// The rate of the program's own stream as the server reports it, 0 when it
// has none.
int programStreamRate()
{
    FILE* in = popen("pactl list sink-inputs 2>/dev/null", "r");
    if (!in) return 0;
    int rate = 0, blockRate = 0;
    char line[512];
    while (std::fgets(line, sizeof line, in)) {
        const std::string text = line;
        if (text.rfind("Sink Input #", 0) == 0) blockRate = 0;
        const auto spec = text.find("Sample Specification:");
        if (spec != std::string::npos) {
            const auto hz = text.rfind("Hz");
            const auto space = text.rfind(' ', hz);
            if (hz != std::string::npos && space != std::string::npos)
                blockRate = std::atoi(text.substr(space + 1, hz - space - 1).c_str());
        }
        if (text.find("media.name = \"Lernquirl\"") != std::string::npos) rate = blockRate;
    }
    pclose(in);
    return rate;
}

// The state of every sink, as the server tells it.
std::string sinkStates()
{
    FILE* in = popen("pactl list short sinks 2>/dev/null", "r");
    if (!in) return "";
    std::string states;
    char line[512];
    while (std::fgets(line, sizeof line, in)) {
        std::string text = line;
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        const auto tab = text.rfind('\t');
        states += (states.empty() ? "" : ", ") + (tab == std::string::npos ? text : text.substr(tab + 1));
    }
    pclose(in);
    return states;
}

// ---- The reference: the same tones as a file that the server's own player plays.

struct ReferenceTone {
    int frequency = 0;  // 0: silence
    int ms = 0;
};

// The scenarios' tones at their nominal lengths: a tone of one tick asked for
// sounds two ticks when it follows another, the quiz's pauses in between.
std::vector<ReferenceTone> referenceTones()
{
    const int tone = 2 * kTickMsHere;
    std::vector<ReferenceTone> tones{
        {0, 200}, {kWrongFrequency, tone}, {0, 3 * kTickMsHere}, {kWrongFrequency, tone}, {0, 3 * kTickMsHere}};
    for (int f = 100; f <= 1000; f += 100) tones.push_back({f, tone});
    tones.push_back({0, 10 * kTickMsHere});
    tones.push_back({kWrongFrequency, tone});
    tones.push_back({0, 300});
    for (int i = 0; i < 60; ++i) tones.push_back({100 * (1 + i % 10), tone});
    tones.push_back({0, 300});
    tones.push_back({kBeepFrequency, 120});
    tones.push_back({0, 300});
    return tones;
}

void putLittle(std::vector<char>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool writeReference(const std::vector<ReferenceTone>& tones, int rate, const char* path)
{
    std::vector<std::int16_t> samples;
    for (const ReferenceTone& t : tones) {
        const auto count = static_cast<std::size_t>(static_cast<long long>(rate) * t.ms / 1000);
        if (t.frequency == 0) {
            samples.resize(samples.size() + count);
        } else {
            const std::vector<std::int16_t> wave = squareWave(t.frequency, rate, count);
            samples.insert(samples.end(), wave.begin(), wave.end());
        }
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::vector<char> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    putLittle(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLittle(out, 16, 4);
    putLittle(out, 1, 2);  // PCM
    putLittle(out, 1, 2);  // mono
    putLittle(out, static_cast<std::uint32_t>(rate), 4);
    putLittle(out, static_cast<std::uint32_t>(rate) * 2, 4);
    putLittle(out, 2, 2);
    putLittle(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLittle(out, dataBytes, 4);
    for (const std::int16_t v : samples) putLittle(out, static_cast<std::uint16_t>(v), 2);
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}

int checkReferenceTones(const std::vector<ReferenceTone>& tones, const std::vector<std::int16_t>& s, int rate)
{
    std::vector<ReferenceTone> expected;
    std::vector<bool> joins;
    bool afterTone = false;
    for (const ReferenceTone& t : tones) {
        if (t.frequency != 0) {
            expected.push_back(t);
            joins.push_back(afterTone);
        }
        afterTone = t.frequency != 0;
    }
    int peak = 0;
    const std::vector<Heard> heard = listenTo(s, rate, &peak);
    const auto ms = [rate](std::size_t samples) { return 1000.0 * static_cast<double>(samples) / rate; };
    int failures = 0;
    std::printf("reference: %zu tones played, %zu heard (peak %d)\n", expected.size(), heard.size(), peak);
    if (heard.size() != expected.size()) {
        std::printf("  not every tone was heard as one tone\n");
        ++failures;
    }
    double worstLength = 0;
    for (std::size_t i = 0; i < std::min(heard.size(), expected.size()); ++i) {
        const Heard& h = heard[i];
        const bool joined = i > 0 && h.sounding == heard[i - 1].sounding;
        const double length = ms(h.span.end - h.span.begin);
        const double lengthError = std::abs(length - expected[i].ms);
        worstLength = std::max(worstLength, lengthError);
        const bool ok =
            h.frequency == expected[i].frequency && joined == joins[i] && lengthError <= kLengthTolerance;
        if (!ok && failures < 5)
            std::printf("%3zu: played %4d Hz for %4d ms | heard %4d Hz for %6.1f ms%s  WRONG\n", i + 1,
                        expected[i].frequency, expected[i].ms, h.frequency, length, joined ? ", joined" : "");
        failures += !ok;
    }
    std::printf("worst length error: %.1f ms\n", worstLength);
    return failures;
}

int runReference(int rate, const std::string& source, const char* wavPath, const char* rawPath)
{
    const std::vector<ReferenceTone> tones = referenceTones();
    if (!writeReference(tones, rate, wavPath)) {
        std::fprintf(stderr, "cannot write %s\n", wavPath);
        return 2;
    }
    std::vector<std::int16_t> samples;
    {
        Keeper keeper(rate);
        Recorder recorder(source, rate);
        // No delay is measured here: a short settling will do.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const std::string command = std::string("paplay '") + wavPath + "'";
        if (std::system(command.c_str()) != 0) {
            std::printf("paplay failed\n");
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        recorder.stop();
        samples = recorder.samples;
    }
    keepRecording(samples, rawPath);
    const int failures = checkReferenceTones(tones, samples, rate);
    std::printf("%s\n", failures == 0 ? "reference heard whole" : "REFERENCE NOT WHOLE");
    return failures == 0 ? 0 : 1;
}

// ---- The program's tones.

struct Scenario {
    std::string name;
    int rate = 0;
    std::string source;
    const char* rawPath = nullptr;
};

// Plays through the program's backend while the monitor is recorded, and
// checks what was heard.
int recordAndCheck(const Scenario& scenario, ListenedServices& services, void (*play)(ListenedServices&),
                   Delays& delays)
{
    Keeper keeper(scenario.rate);
    Recorder recorder(scenario.source, scenario.rate);
    services.asked.clear();
    services.pause(kSettleTicks);
    play(services);
    services.pause(6);
    recorder.stop();
    keepRecording(recorder.samples, scenario.rawPath);
    return checkProgramTones(services.asked, recorder, scenario.rate, delays);
}

void playOneTone(ListenedServices& services)
{
    services.tone(kWrongFrequency, 1);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string scenario = argc > 1 ? argv[1] : "";
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    if (scenario == "silent") {
        QtServices services;
        return checkSilent(services);
    }
    if (scenario == "reference" && (argc == 5 || argc == 6))
        return runReference(std::atoi(argv[3]), argv[2], argv[4], argc == 6 ? argv[5] : nullptr);
    void (*play)(ListenedServices&) = nullptr;
    if (scenario == "quiz") play = [](ListenedServices& s) { playQuiz(s); };
    if (scenario == "long") play = [](ListenedServices& s) { playLong(s); };
    if (scenario == "beep") play = [](ListenedServices& s) { playBeeps(s); };
    if (scenario == "screen") play = playScreen;
    if (scenario == "idle") play = playOneTone;
    if ((argc != 4 && argc != 5) || !play) {
        std::fputs(
            "usage: lernquirl_tone_check quiz|long|beep|idle|screen SOURCE RATE [RAW_FILE]\n"
            "       lernquirl_tone_check reference SOURCE RATE WAV_FILE [RAW_FILE]\n"
            "       lernquirl_tone_check silent\n",
            stderr);
        return 2;
    }
    const Scenario run{scenario, std::atoi(argv[3]), argv[2], argc == 5 ? argv[4] : nullptr};
    if (run.rawPath) std::remove(run.rawPath);
    // The sound server is connected in the background while the first wait
    // runs, as in the program once its first screen waits.
    ListenedServices services;
    Delays delays;
    int failures = recordAndCheck(run, services, play, delays);
    const int streamRate = programStreamRate();
    std::optional<Delays> afterSilence;
    if (scenario == "idle") {
        // Nothing else on the server now: only the program's own stream,
        // with nothing to play, as through minutes without a tone.
        services.pause(kIdleSilenceTicks);
        const std::string states = sinkStates();
        std::printf("sinks after %.1f s of silence: %s\n", kIdleSilenceTicks * kTickMsHere / 1000.0,
                    states.c_str());
        // The program's stream stays open and keeps its sink running. Were
        // the sink suspended, the recording would wake it before the tone,
        // and the tone would not show the wake-up.
        if (states.find("SUSPENDED") != std::string::npos)
            std::printf("  the sink was suspended: the tone after silence does not show its wake-up\n");
        afterSilence.emplace();
        failures += recordAndCheck(run, services, playOneTone, *afterSilence);
    }
    std::printf("the program's stream at %d Hz, the sink at %d Hz\n", streamRate, run.rate);
    if (streamRate != run.rate) {
        std::printf("  FAILED: the tones are resampled\n");
        ++failures;
    }
    std::printf("result: call-to-sound first %.1f ms, worst %.1f ms", delays.first,
                std::max(delays.worst, afterSilence ? afterSilence->worst : 0.0));
    if (afterSilence) std::printf(", after silence %.1f ms", afterSilence->first);
    std::printf(", stream %d Hz\n", streamRate);
    std::printf("%s\n", failures == 0 ? "all tones heard whole and in order" : "TONES WRONG");
    return failures == 0 ? 0 : 1;
}
