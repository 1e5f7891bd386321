// The peak limiter and the loudness normaliser built on it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/synth/Limiter.h"
#include "platform/audio/synth/Loudness.h"

using namespace engine::synth;

namespace {

constexpr int kRate = 44100;

// A 1 kHz tone at `level` with a 20 ms burst at `burst` starting at 0.5 s; 1.5 s long.
std::vector<float> ToneWithBurst(float level, float burst) {
    std::vector<float> x(kRate * 3 / 2);
    for (size_t i = 0; i < x.size(); ++i) {
        const bool inBurst = i >= kRate / 2 && i < kRate / 2 + kRate / 50;
        x[i] = (inBurst ? burst : level) * static_cast<float>(std::sin(2 * std::numbers::pi * 1000.0 * i / kRate));
    }
    return x;
}

float PeakOf(const std::vector<float>& x, size_t begin, size_t end) {
    float p = 0;
    for (size_t i = begin; i < end; ++i) p = std::max(p, std::fabs(x[i]));
    return p;
}

}  // namespace

TEST(Limiter, HoldsPeaksAndLeavesTheRestAlone) {
    const auto original = ToneWithBurst(0.3f, 1.0f);
    auto x = original;
    LimitPeaks(x, 0.5f, kRate);
    EXPECT_LE(PeakOf(x, 0, x.size()), 0.5f);
    // It eases down just before the burst (looking ahead), and is back to the untouched tone well after it.
    EXPECT_LT(PeakOf(x, kRate / 2 - 50, kRate / 2), 0.3f * 0.97f);
    EXPECT_GT(PeakOf(x, kRate / 2 - 50, kRate / 2), 0.2f);  // a ramp, not a hole
    for (size_t i : {size_t{0}, size_t{kRate / 4}, size_t{kRate}, size_t{kRate * 5 / 4}})
        EXPECT_NEAR(x[i + 7], original[i + 7], 1e-4) << "sample " << i + 7;

    auto quiet = ToneWithBurst(0.2f, 0.4f);
    const auto before = quiet;
    LimitPeaks(quiet, 0.5f, kRate);
    EXPECT_EQ(quiet, before);
}

TEST(Limiter, NormalizesToTheTargetOrAsCloseAsTheCeilingAllows) {
    struct Case {
        const char* what;
        std::vector<float> signal;
        double target, ceiling;
        bool reachable;
    };
    const Case cases[] = {
        {"a soft tone lifted", ToneWithBurst(0.01f, 0.01f), -20, -1, true},
        {"a loud tone lowered", ToneWithBurst(0.9f, 0.9f), -30, -1, true},
        {"a burst held down to lift the tone", ToneWithBurst(0.05f, 1.0f), -16, -1, true},
        {"a tone over a low ceiling", ToneWithBurst(0.5f, 0.5f), -8, -10, false},
    };
    for (const Case& c : cases) {
        auto x = c.signal;
        const double reached = NormalizeLoudness(x, c.target, c.ceiling, kRate);
        EXPECT_NEAR(reached, ClipLoudness(x, kRate), 1e-9) << c.what;
        EXPECT_LE(TruePeakDb(x, 1), c.ceiling + 0.01) << c.what;
        if (c.reachable)
            EXPECT_NEAR(reached, c.target, 0.05) << c.what;
        else
            EXPECT_LT(reached, c.target - 0.5) << c.what;
    }
    std::vector<float> silence(kRate, 0.0f);
    EXPECT_EQ(NormalizeLoudness(silence, -18, -1, kRate), kGatedLufs);
    EXPECT_EQ(silence, std::vector<float>(kRate, 0.0f));
}
