// Effects come out at the loudness their definitions ask for, under their peak ceiling, and the shipped ones
// keep their balance: close together, the weapons over the battle music, the interface under the weapons.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "SynthTestSupport.h"
#include "platform/audio/synth/Loudness.h"

using namespace engine::synth;
using namespace synthtest;

TEST(EffectLoudness, DefinitionsReachTheirLoudnessUnderTheirCeiling) {
    const std::string tone = R"("layers": [{"osc": "sine", "pitch": 440, "duration": 0.8, "gain": 0.3}])";
    // A loud crack over a quiet falling body, like a shot.
    const std::string crack =
        R"("layers": [{"osc": "noise", "duration": 0.01, "amp": {"attack": 0, "decay": 0.01, "sustain": 0, "release": 0.01}},
                      {"osc": "sine", "pitch": 200, "duration": 0.08, "gain": 0.5,
                       "amp": {"attack": 0, "decay": 0.08, "sustain": 0, "release": 0.05}}])";
    struct Case {
        const char* what;
        std::string text;
        double loudness, peak;
    };
    const Case cases[] = {
        {"a held tone", "{\"loudness\": -20, " + tone + "}", -20, kDefaultEffectPeak},
        {"the same tone quieter", "{\"loudness\": -26, " + tone + "}", -26, kDefaultEffectPeak},
        {"no loudness given", "{" + tone + "}", kDefaultEffectLoudness, kDefaultEffectPeak},
        {"a faint definition",
         R"({"loudness": -20, "layers": [{"osc": "sine", "pitch": 440, "duration": 0.5, "gain": 0.0001}]})", -20,
         kDefaultEffectPeak},
        // The crack is held down by many dB so the body can rise to the loudness asked.
        {"a crack", "{\"loudness\": -18, " + crack + "}", -18, kDefaultEffectPeak},
        {"a crack under a low ceiling", "{\"loudness\": -24, \"peak\": -9, " + crack + "}", -24, -9},
    };
    for (const Case& c : cases) {
        Pcm pcm;
        std::string error;
        ASSERT_TRUE(RenderEffect(c.text, pcm, error)) << c.what << ": " << error;
        EXPECT_NEAR(ClipLoudness(pcm), c.loudness, 0.1) << c.what;
        EXPECT_LE(TruePeakDb(pcm), c.peak + 0.05) << c.what;
    }
}

TEST(EffectLoudness, ACeilingTooLowForTheTargetWinsOverIt) {
    // A held tone cannot reach -10 LUFS with its peaks at -12 dBFS, nor a lone 4 ms click (all peak, no body)
    // -18 LUFS under -1 dBFS: each ends as loud as its ceiling allows, never over it.
    struct Case {
        const char* what;
        std::string text;
        double loudness, peak;
    };
    const Case cases[] = {
        {"a held tone", R"({"loudness": -10, "peak": -12, "layers": [{"osc": "sine", "pitch": 440, "duration": 0.8}]})",
         -10, -12},
        {"a click",
         R"({"loudness": -18, "layers": [{"osc": "noise", "duration": 0.004, "amp": {"attack": 0, "decay": 0.004, "sustain": 0, "release": 0.004}}]})",
         -18, kDefaultEffectPeak},
    };
    for (const Case& c : cases) {
        Pcm pcm;
        std::string error;
        ASSERT_TRUE(RenderEffect(c.text, pcm, error)) << c.what << ": " << error;
        EXPECT_LE(TruePeakDb(pcm), c.peak + 0.05) << c.what;
        EXPECT_GT(TruePeakDb(pcm), c.peak - 1.0) << c.what;
        EXPECT_LT(ClipLoudness(pcm), c.loudness - 0.5) << c.what;
    }
}

namespace {

const std::vector<std::string> kWeapons = {"rifle",  "hmg",  "flamethrower", "shotgun", "sniper",
                                           "mortar", "tank", "megatank",     "bazooka", "flak"};
const std::vector<std::string> kInterface = {"Bip", "BipCancel", "BoopUp", "BoopDown",
                                             "Whoosh", "Whoosh2", "stamp", "Ching"};
const std::vector<std::string> kBattleTracks = {"Siege (Battle)", "Under the Rain (Battle)"};

}  // namespace

TEST(EffectLoudness, ShippedEffectsAreBalanced) {
    std::map<std::string, double> lufs;
    for (const auto& name : EffectNames()) lufs[name] = ClipLoudness(RenderEffectOrFail(name));
    ASSERT_EQ(lufs.size(), 24u);

    const auto [quietest, loudest] =
        std::minmax_element(lufs.begin(), lufs.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(loudest->second - quietest->second, 6.0) << quietest->first << " to " << loudest->first;

    double music = kGatedLufs;
    for (const auto& track : kBattleTracks) {
        Pcm pcm;
        std::string error;
        ASSERT_TRUE(RenderMusic(MusicText(track), pcm, error)) << track << ": " << error;
        music = std::max(music, IntegratedLoudness(pcm));
    }
    ASSERT_GT(music, -30.0);
    double quietestWeapon = 0;
    for (const auto& w : kWeapons) {
        EXPECT_GE(lufs.at(w), music) << w << " under the battle music";
        quietestWeapon = std::min(quietestWeapon, lufs.at(w));
    }
    for (const auto& i : kInterface) EXPECT_LT(lufs.at(i), quietestWeapon) << i << " as loud as a weapon";
}
