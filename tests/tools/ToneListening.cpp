#include "ToneListening.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// The stretches where the recording is not silent; square waves never pass
// near zero except at their edges, so a few quiet samples are a real gap.
std::vector<Span> soundingSpans(const std::vector<std::int16_t>& s, int threshold)
{
    constexpr std::size_t kBridge = 3;
    std::vector<Span> spans;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(s[i]) < threshold) continue;
        if (!spans.empty() && i - spans.back().end <= kBridge)
            spans.back().end = i + 1;
        else
            spans.push_back({i, i + 1});
    }
    return spans;
}

// Which of the candidate frequencies is strongest in the window: a spectrum
// at the frequencies a 10 ms window tells apart, plus the beep's.
int strongestFrequency(const std::vector<std::int16_t>& s, std::size_t begin, std::size_t count, int rate)
{
    static const std::vector<int> candidates = [] {
        std::vector<int> c;
        for (int f = 100; f <= 1500; f += 100) c.push_back(f);
        c.push_back(kBeepFrequency);
        return c;
    }();
    int best = 0;
    double bestPower = -1;
    for (const int f : candidates) {
        double re = 0, im = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const double phase = 2 * std::numbers::pi * f * static_cast<double>(i) / rate;
            re += s[begin + i] * std::cos(phase);
            im += s[begin + i] * std::sin(phase);
        }
        const double power = re * re + im * im;
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    return best;
}

// The sign our square wave has at sample t of a tone.
int modelSign(int frequency, int rate, long long t)
{
    return (2 * t * frequency / rate) % 2 == 0 ? 1 : -1;
}

// Where the second tone begins: the sample that best fits the first tone
// (from its own start) before it and the second, starting anew, after it.
std::size_t refineBoundary(const std::vector<std::int16_t>& s, int threshold, int rate, const Heard& first,
                           int secondFrequency, std::size_t guess)
{
    const auto reach = static_cast<std::size_t>(rate / 50);  // 20 ms
    const std::size_t lo = std::max(first.span.begin + 1, guess > reach ? guess - reach : 0);
    const std::size_t hi = std::min(s.size() - 1, guess + reach);
    std::size_t best = guess;
    long long bestScore = -1;
    for (std::size_t b = lo; b <= hi; ++b) {
        long long score = 0;
        for (std::size_t i = lo; i < std::min(s.size(), hi + reach); ++i) {
            const int sign = s[i] > threshold ? 1 : (s[i] < -threshold ? -1 : 0);
            const int model = i < b
                                  ? modelSign(first.frequency, rate, static_cast<long long>(i - first.span.begin))
                                  : modelSign(secondFrequency, rate, static_cast<long long>(i - b));
            score += sign == model;
        }
        if (score > bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

}  // namespace

std::vector<Heard> listen(const std::vector<std::int16_t>& s, int threshold, int rate)
{
    const auto window = static_cast<std::size_t>(rate / 100);
    std::vector<Heard> heard;
    const std::vector<Span> spans = soundingSpans(s, threshold);
    for (std::size_t n = 0; n < spans.size(); ++n) {
        const Span span = spans[n];
        // Too short to be a tone: a click, reported as a tone of frequency 0.
        if (span.end - span.begin < window) {
            heard.push_back({0, span, n});
            continue;
        }
        std::vector<std::pair<int, std::size_t>> runs;  // frequency, first window start
        for (std::size_t w = span.begin; w + window <= span.end; w += window) {
            const int f = strongestFrequency(s, w, window, rate);
            if (runs.empty() || runs.back().first != f) runs.emplace_back(f, w);
        }
        // A single window between two runs is the edge between two tones.
        std::vector<std::pair<int, std::size_t>> tones;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const std::size_t next = r + 1 < runs.size() ? runs[r + 1].second : span.end;
            const bool edge = r > 0 && r + 1 < runs.size() && next - runs[r].second <= window;
            if (!edge) tones.push_back(runs[r]);
        }
        for (std::size_t t = 0; t < tones.size(); ++t) {
            Heard h{tones[t].first, {span.begin, span.end}, n};
            if (t > 0) {
                Heard& previous = heard.back();
                const std::size_t b = refineBoundary(s, threshold, rate, previous, h.frequency, tones[t].second);
                previous.span.end = b;
                h.span.begin = b;
            }
            heard.push_back(h);
        }
    }
    return heard;
}
