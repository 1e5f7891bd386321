// Every music track renders to a stereo loop of at least a minute that keeps playing through and joins
// without a click; the tracks that cross-fade into each other share tempo and key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "SynthTestSupport.h"

using namespace engine::synth;
using namespace synthtest;

namespace {

// Rendering a track takes a moment; each is rendered once for all tests.
const Pcm& Track(const std::string& name) {
    static std::map<std::string, Pcm> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        Pcm pcm;
        std::string error;
        EXPECT_TRUE(RenderMusic(MusicText(name), pcm, error)) << name << ": " << error;
        it = cache.emplace(name, std::move(pcm)).first;
    }
    return it->second;
}

}  // namespace

class ShippedTrack : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedTrack, IsAStereoLoopOfAtLeastAMinuteWithoutClipping) {
    const Pcm& pcm = Track(GetParam());
    ASSERT_FALSE(pcm.samples.empty());
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_GE(pcm.Seconds(), 60.0);
    EXPECT_LE(pcm.Seconds(), 120.0);
    for (int ch = 0; ch < 2; ++ch) {
        const auto x = Channel(pcm, ch);
        EXPECT_LT(Peak(x), 0.9) << "channel " << ch;
        EXPECT_GT(Peak(x), 0.3) << "channel " << ch;
    }
    MusicInfo info;
    std::string error;
    ASSERT_TRUE(DescribeMusic(MusicText(GetParam()), info, error)) << error;
    EXPECT_NEAR(info.seconds, pcm.Seconds(), 0.001);
}

TEST_P(ShippedTrack, NeverFallsSilent) {
    const auto x = Channel(Track(GetParam()), 0);
    const size_t window = 44100 * 2;
    for (size_t begin = 0; begin + window <= x.size(); begin += window)
        EXPECT_GT(Rms(x, begin, begin + window), 0.005) << "silent around " << begin / 44100.0 << " s";
}

TEST_P(ShippedTrack, LoopPointDoesNotClick) {
    const Pcm& pcm = Track(GetParam());
    const size_t frames = pcm.samples.size() / 2;
    for (int ch = 0; ch < 2; ++ch) {
        auto at = [&](size_t frame) { return pcm.samples[(frame % frames) * 2 + ch] / 32768.0; };
        // The jump from the last frame to the first must look like any other step of the signal.
        std::vector<double> steps;
        for (size_t i = 1; i < frames; ++i) steps.push_back(std::fabs(at(i) - at(i - 1)));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const double typicalLargeStep = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(at(0) - at(frames - 1)), typicalLargeStep) << "channel " << ch;
    }
}

// Played in a loop, the track must sound as if the song simply ran on: its first second equals the first
// second of a second pass of the song order (where the first pass's tails ring into it).
TEST_P(ShippedTrack, LoopStartSoundsLikeTheSongRunningOn) {
    const std::string text = MusicText(GetParam());
    const size_t songAt = text.find("\nsong ");
    ASSERT_NE(songAt, std::string::npos);
    const std::string songLine = text.substr(songAt, text.find('\n', songAt + 1) - songAt);
    Pcm twice;
    std::string error;
    ASSERT_TRUE(RenderMusic(text + songLine + "\n", twice, error)) << error;
    const Pcm& once = Track(GetParam());
    ASSERT_EQ(twice.samples.size(), 2 * once.samples.size());
    const size_t half = once.samples.size();
    int worst = 0;
    for (size_t i = 0; i < 2 * 44100; ++i) worst = std::max(worst, std::abs(twice.samples[half + i] - once.samples[i]));
    EXPECT_LT(worst, 330);  // within 1% of full scale
}

INSTANTIATE_TEST_SUITE_P(AllTracks, ShippedTrack, ::testing::ValuesIn(TrackNames()), [](const auto& p) {
    std::string n;
    for (char c : p.param)
        if (std::isalnum(static_cast<unsigned char>(c))) n += c;
    return n;
});

// The planning and battle tracks of a day type are cross-faded into each other at any moment.
TEST(ShippedMusicPairs, CrossFadedTracksShareTempoAndKey) {
    const std::pair<const char*, const char*> pairs[] = {
        {"Under the Rain (Preparation)", "Under the Rain (Battle)"}, {"Siege (Preparation)", "Siege (Battle)"}};
    for (const auto& [a, b] : pairs) {
        MusicInfo ia, ib;
        std::string error;
        ASSERT_TRUE(DescribeMusic(MusicText(a), ia, error)) << a << ": " << error;
        ASSERT_TRUE(DescribeMusic(MusicText(b), ib, error)) << b << ": " << error;
        EXPECT_EQ(ia.tempo, ib.tempo) << a << " / " << b;
        EXPECT_EQ(ia.key, ib.key) << a << " / " << b;
        EXPECT_EQ(ia.beatsPerBar, ib.beatsPerBar) << a << " / " << b;
    }
}

TEST(ShippedMusicPairs, RenderingIsDeterministic) {
    Pcm again;
    std::string error;
    ASSERT_TRUE(RenderMusic(MusicText("Under the Rain (Battle)"), again, error)) << error;
    EXPECT_EQ(again.samples, Track("Under the Rain (Battle)").samples);
}
