// A few measurements that catch sounds which render fine but no longer sound like their names.
#include <gtest/gtest.h>

#include "SynthTestSupport.h"

using namespace engine::synth;
using namespace synthtest;

namespace {
std::vector<double> Samples(const std::string& name) { return Channel(RenderEffectOrFail(name)); }
}  // namespace

TEST(Acoustic, ExplosionAndCannonsAreLowHeavy) {
    for (const char* name : {"explosion", "tank", "megatank", "Boom", "mortar"})
        EXPECT_GT(EnergyBelow(Samples(name), 44100, 300), 0.5) << name;
}

TEST(Acoustic, BipIsOneClearTone) {
    const auto x = Samples("Bip");
    const auto mag = Spectrum(x, 0, 4096);
    // Bin 0 is the constant offset, not a tone, so the search starts at 1.
    size_t peak = 1;
    for (size_t k = 1; k < mag.size(); ++k)
        if (mag[k] > mag[peak]) peak = k;
    // Bins are 44100 / 4096 = 10.8 Hz apart, so 1320 Hz falls between bins 122 and 123, and the
    // tolerance is nearly three bins.
    EXPECT_NEAR(peak * 44100.0 / 4096, 1320, 30);
    // Everything away from the peak (and its harmonics' small share) is far below it.
    std::vector<double> rest(mag.begin() + 1, mag.end());
    // Puts the median in the middle without a full sort. A few strong bins hardly move a median,
    // so it stands for the floor beneath the tone.
    std::nth_element(rest.begin(), rest.begin() + rest.size() / 2, rest.end());
    EXPECT_GT(mag[peak], 100 * rest[rest.size() / 2]);
}

TEST(Acoustic, CoinIsBrighterThanBooms) {
    const double ching = SpectralCentroid(Samples("Ching"), 44100);
    EXPECT_GT(ching, 1500);
    for (const char* name : {"Boom", "Boom2", "explosion"})
        EXPECT_GT(ching, 4 * SpectralCentroid(Samples(name), 44100)) << name;
}

TEST(Acoustic, BoopsMoveTheWayTheirNamesSay) {
    const auto up = Samples("BoopUp"), down = Samples("BoopDown");
    const size_t n = 2048;
    // The late window ends 1500 samples (34 ms) before the end, away from the last of the fade.
    // The unsigned subtraction needs a clip of at least 2048 + 1500 = 3548 samples.
    EXPECT_GT(DominantHz(up, 44100, up.size() - n - 1500, n), 1.5 * DominantHz(up, 44100, 0, n));
    EXPECT_LT(DominantHz(down, 44100, down.size() - n - 1500, n), DominantHz(down, 44100, 0, n) / 1.5);
}

TEST(Acoustic, CancelIsTwoDescendingTones) {
    const auto x = Samples("BipCancel");
    EXPECT_EQ(CountBursts(x, 44100, 0.3), 2);
    const double first = DominantHz(x, 44100, 0, 2048);
    // Starts at sample 3969, 90 ms in, and spans 46 ms, so it is clear of the first window, which
    // ends at 46 ms.
    const double second = DominantHz(x, 44100, 44100 * 0.09, 2048);
    EXPECT_GT(first, second * 1.3);
}

TEST(Acoustic, MachineGunFiresABurstOfThreeToFive) {
    const int shots = CountBursts(Samples("hmg"), 44100, 0.3);
    EXPECT_GE(shots, 3);
    EXPECT_LE(shots, 5);
}

TEST(Acoustic, MegaTankIsLongerAndDeeperThanTank) {
    const auto tank = Samples("tank"), mega = Samples("megatank");
    EXPECT_GT(mega.size(), tank.size());
    EXPECT_LT(SpectralCentroid(mega, 44100), SpectralCentroid(tank, 44100));
}

TEST(Acoustic, SniperEchoOutlastsTheRifle) {
    const auto sniper = Samples("sniper"), rifle = Samples("rifle");
    EXPECT_GT(sniper.size(), 2 * rifle.size());
    // Still audible half a second after the shot.
    EXPECT_GT(Rms(sniper, 44100 / 2, 44100 * 6 / 10), 0.003);
}
