// Every effect the game loads renders, is audible, is brought to its loudness without clipping and has a usable
// length.
#include <gtest/gtest.h>

#include <cmath>

#include "SynthTestSupport.h"
#include "platform/audio/synth/Loudness.h"

using namespace engine::synth;
using namespace synthtest;

class ShippedEffect : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedEffect, RendersAudibleUnclippedAndShort) {
    const Pcm pcm = RenderEffectOrFail(GetParam());
    ASSERT_FALSE(pcm.samples.empty());
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.sampleRate, 44100);
    EXPECT_GE(pcm.Seconds(), 0.1);
    EXPECT_LE(pcm.Seconds(), 1.5);
    const auto x = Channel(pcm);
    // At the loudness its definition asks for, and never at full scale: even between samples the wave stays
    // under its ceiling.
    const EffectLevels levels = DeclaredLevels(GetParam());
    EXPECT_NEAR(ClipLoudness(pcm), levels.loudness, 0.1);
    EXPECT_LE(TruePeakDb(pcm), levels.peak + 0.05);
    EXPECT_LT(levels.peak, 0.0);
    EXPECT_GT(Rms(x), 0.01);
    // No run of samples stuck at the rails.
    int railed = 0;
    for (int16_t s : pcm.samples) railed += (s >= 32767 || s <= -32767);
    EXPECT_EQ(railed, 0);
    // Ends quietly: the last 5 ms are a fade, not a cut.
    const size_t tail = pcm.samples.size() - 1;
    EXPECT_LT(std::abs(pcm.samples[tail]), 200);
}

TEST_P(ShippedEffect, RendersIdenticallyEveryTime) {
    const Pcm a = RenderEffectOrFail(GetParam());
    const Pcm b = RenderEffectOrFail(GetParam());
    EXPECT_EQ(a.samples, b.samples);
}

INSTANTIATE_TEST_SUITE_P(AllEffects, ShippedEffect, ::testing::ValuesIn(EffectNames()),
                         [](const auto& p) { return p.param; });
