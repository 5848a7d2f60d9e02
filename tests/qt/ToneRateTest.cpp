// The rate tones are made at follows the sound server: the default sink's
// rate, so that nothing is resampled, else the server's own default.

#include "ui/qt/ToneGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(ToneRate, FollowsTheSinkThenTheServer)
{
    struct Row {
        const char* name;
        std::uint32_t sinkRate;
        std::uint32_t serverRate;
        std::uint32_t expected;
    };
    const Row rows[] = {
        {"a 48 kHz sink on a 44.1 kHz server", 48000, 44100, 48000},
        {"a 44.1 kHz sink on a 48 kHz server", 44100, 48000, 44100},
        {"a 96 kHz sink", 96000, 48000, 96000},
        {"no sink told: the server's rate", 0, 44100, 44100},
        {"a sink rate no server runs at: the server's", 1000000, 32000, 32000},
        {"neither told", 0, 0, 48000},
        {"both out of reach", 4000, 1000000, 48000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(toneRate(row.sinkRate, row.serverRate), row.expected);
    }
}

TEST(ToneRate, SquareWaveHasItsFrequencyAtEveryRate)
{
    // A 1 kHz tone changes sign every half millisecond, whatever the rate.
    for (const int rate : {44100, 48000, 96000}) {
        SCOPED_TRACE(rate);
        const auto samples = squareWave(1000, rate, static_cast<std::size_t>(rate));
        int changes = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) changes += (samples[i] > 0) != (samples[i - 1] > 0);
        EXPECT_EQ(changes, 1999);
    }
}
