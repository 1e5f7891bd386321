// The loudness meter against signals whose loudness is known: calibrated sines, the K-weighting curve,
// the two gates, the short-clip rule and the true peak.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/synth/Loudness.h"

using namespace engine::synth;

namespace {

// `seconds` of a sine at `hz` and `dbfs` peak level, the same on every channel.
std::vector<float> Sine(double hz, double dbfs, double seconds, int rate, int channels = 1, double phase = 0) {
    const double amp = std::pow(10.0, dbfs / 20.0);
    const size_t frames = static_cast<size_t>(std::lround(seconds * rate));
    std::vector<float> x(frames * channels);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            x[i * channels + c] = static_cast<float>(amp * std::sin(2 * std::numbers::pi * hz * i / rate + phase));
    return x;
}

void Append(std::vector<float>& a, const std::vector<float>& b) { a.insert(a.end(), b.begin(), b.end()); }

}  // namespace

TEST(Loudness, CalibratedSinesReadTheirKnownLevel) {
    // A sine's mean square is half its peak squared, and the meter's offset cancels the K-weighting's gain
    // near 1 kHz: a mono sine at A dBFS reads A - 3.01 LUFS, the same sine on two channels A LUFS.
    struct Case {
        double hz, dbfs;
        int rate, channels;
        double lufs;
    };
    const Case cases[] = {
        {997, 0, 48000, 1, -3.01},    {997, 0, 44100, 1, -3.01},    {1000, -20, 48000, 1, -23.01},
        {1000, -20, 44100, 1, -23.01}, {1000, -40, 44100, 1, -43.01}, {1000, -10, 44100, 2, -10.0},
        {997, -23, 48000, 2, -23.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(IntegratedLoudness(Sine(c.hz, c.dbfs, 5, c.rate, c.channels), c.channels, c.rate), c.lufs, 0.1)
            << c.hz << " Hz at " << c.dbfs << " dBFS, " << c.rate << " Hz, " << c.channels << " channel(s)";
}

TEST(Loudness, KWeightingFollowsTheReferenceCurve) {
    // Gains relative to 997 Hz, from the published 48 kHz filter coefficients: the +4 dB shelf over the
    // highs and the high-pass under 40 Hz. At 44.1 kHz the curve must be the same.
    struct Case {
        double hz, db;
    };
    const Case cases[] = {{20, -13.97}, {100, -1.82}, {10000, 3.35}};
    for (int rate : {48000, 44100}) {
        const double ref = IntegratedLoudness(Sine(997, -20, 3, rate), 1, rate);
        for (const Case& c : cases)
            EXPECT_NEAR(IntegratedLoudness(Sine(c.hz, -20, 3, rate), 1, rate) - ref, c.db, 0.1)
                << c.hz << " Hz at " << rate << " Hz";
    }
}

TEST(Loudness, SilenceAndSignalsUnderTheAbsoluteGateAreGated) {
    EXPECT_EQ(IntegratedLoudness(std::vector<float>(44100 * 2, 0.0f), 1, 44100), kGatedLufs);
    EXPECT_EQ(IntegratedLoudness(Sine(1000, -75, 2, 44100), 1, 44100), kGatedLufs);  // -78 LUFS
    EXPECT_NEAR(IntegratedLoudness(Sine(1000, -60, 2, 44100), 1, 44100), -63.01, 0.1);
    EXPECT_EQ(ClipLoudness(std::vector<float>(1000, 0.0f), 44100), kGatedLufs);
    EXPECT_EQ(IntegratedLoudness({}, 1, 44100), kGatedLufs);
}

TEST(Loudness, TheRelativeGateDropsPassagesTenLuUnderTheRest) {
    // 10 s at -23 LUFS then 10 s at -43: the quiet half is under the relative gate (-33), so the result is
    // the loud half's level, not the -26 of their mean energy. A quiet half at -29 passes and counts.
    auto x = Sine(1000, -20, 10, 44100);
    Append(x, Sine(1000, -40, 10, 44100));
    EXPECT_NEAR(IntegratedLoudness(x, 1, 44100), -23.01, 0.1);

    auto y = Sine(1000, -20, 10, 44100);
    Append(y, Sine(1000, -26, 10, 44100));
    const double meanEnergy = -3.01 + 10 * std::log10((std::pow(10, -2.0) + std::pow(10, -2.6)) / 2);
    EXPECT_NEAR(IntegratedLoudness(y, 1, 44100), meanEnergy, 0.1);
}

TEST(Loudness, ClipsShorterThanABlockCountAsTheirEnergyOverOneBlock) {
    // Unpadded, 100 ms fill no 400 ms block; padded, a quarter of the block's energy: 6.02 LU down.
    const auto click = Sine(1000, -20, 0.1, 44100);
    EXPECT_EQ(IntegratedLoudness(click, 1, 44100), kGatedLufs);
    EXPECT_NEAR(ClipLoudness(click, 44100), -23.01 - 6.02, 0.1);
    // A clip a whole number of blocks long is measured as it is.
    EXPECT_NEAR(ClipLoudness(Sine(1000, -20, 1.2, 44100), 44100), -23.01, 0.1);
    // The last partial step of a longer clip is kept: 0.45 s of tone padded to 0.5 s reads as two blocks
    // (0 to 0.4 s full, 0.1 to 0.5 s at 0.35 / 0.4 of its energy), not as the first block alone.
    const double expected = -23.01 + 10 * std::log10((1.0 + 0.875) / 2);
    EXPECT_NEAR(ClipLoudness(Sine(1000, -20, 0.45, 44100), 44100), expected, 0.1);
}

TEST(Loudness, TruePeakFindsTheTopsBetweenSamples) {
    // A quarter-rate sine a quarter cycle off: every sample sits at 0.707 of the wave's real top.
    const auto x = Sine(11025, 0, 0.2, 44100, 1, std::numbers::pi / 4);
    double samplePeak = 0;
    for (float v : x) samplePeak = std::max(samplePeak, static_cast<double>(std::fabs(v)));
    EXPECT_NEAR(20 * std::log10(samplePeak), -3.01, 0.05);
    EXPECT_NEAR(TruePeakDb(x, 1), 0.0, 0.3);
    EXPECT_NEAR(TruePeakDb(Sine(500, -6, 0.2, 44100, 2), 2), -6.0, 0.05);
    EXPECT_EQ(TruePeakDb(std::vector<float>(100, 0.0f), 1), kGatedLufs);
}
