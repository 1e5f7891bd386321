// The equivalence corpus: every setup of tests/sandbox/corpus and tests/sandbox/setups, played with its own
// seed and with seed 7, must give the recorded log to the byte, with the sounds switch on and off. Reshaping
// the rules' code must leave these logs alone; a change of what the game does re-records them on purpose:
//   TRENCHLINE_RECORD_CORPUS=1 build/tests/test_sandbox --gtest_filter='SandboxCorpus*'
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SandboxTestUtil.h"
#include "battle/UnitDescription.h"
#include "effects/Relic.h"

namespace {

using namespace sandboxtest;
namespace fs = std::filesystem;

struct CorpusCase {
    std::string name;  // file stem
    fs::path setup;
};

std::vector<CorpusCase> CorpusCases() {
    std::vector<CorpusCase> out;
    for (const char* folder : {"corpus", "setups"}) {
        fs::path dir = fs::path(TRENCHLINE_TEST_DIR) / "sandbox" / folder;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".json") out.push_back({entry.path().stem().string(), entry.path()});
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

fs::path ExpectedPath(const std::string& name, const std::string& seedLabel) {
    return fs::path(TRENCHLINE_TEST_DIR) / "sandbox" / "corpus" / "expected" / (name + "." + seedLabel + ".json");
}

// The log as the command prints it.
std::string PlayText(const std::string& setupText, std::optional<uint64_t> seed, bool soundsOff) {
    std::string error;
    auto setup = SandboxSetup::Parse(setupText, error);
    if (!setup) return "setup refused: " + error;
    SandboxOptions options;
    options.quiet = true;
    options.seed = seed;
    options.soundsOff = soundsOff;
    SandboxFailure failure;
    auto doc = BattleSandbox::Run(*setup, options, failure);
    if (!doc) return "run failed: " + failure.message;
    return doc->dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

bool Recording() {
    const char* v = std::getenv("TRENCHLINE_RECORD_CORPUS");
    return v && std::string(v) == "1";
}

TEST(SandboxCorpusTest, EverySetupPlaysAsRecordedWithSoundsOnAndOff) {
    auto cases = CorpusCases();
    ASSERT_GE(cases.size(), 15u);
    for (const auto& c : cases) {
        const std::string text = ReadFile(c.setup.string());
        for (std::optional<uint64_t> seed : {std::optional<uint64_t>{}, std::optional<uint64_t>{7}}) {
            const std::string label = seed ? "seed" + std::to_string(*seed) : "own-seed";
            const fs::path expectedPath = ExpectedPath(c.name, label);
            const std::string withSounds = PlayText(text, seed, false);
            ASSERT_EQ(withSounds.rfind("{", 0), 0u) << c.name << ": " << withSounds;
            if (Recording()) {
                std::ofstream(expectedPath, std::ios::binary) << withSounds;
            } else {
                ASSERT_TRUE(fs::exists(expectedPath)) << expectedPath << " is not recorded";
                EXPECT_EQ(withSounds, ReadFile(expectedPath.string())) << c.name << " (" << label << ") changed";
            }
            // The sounds switch must not move the rules' random stream: the same log but for the switch itself.
            json silent = json::parse(PlayText(text, seed, true));
            ASSERT_EQ(silent["result"]["store"].value("SoundsEnabled", -1), 0) << c.name;
            silent["result"]["store"].erase("SoundsEnabled");
            EXPECT_EQ(silent.dump(-1, ' ', false, json::error_handler_t::replace) + "\n", withSounds)
                << c.name << " (" << label << ") with sounds off";
        }
    }
}

// The corpus covers what is built: every fighting type on both sides, the status effects the types carry,
// and every relic the rules read today.
TEST(SandboxCorpusTest, CoversEveryBuiltTypeRelicAndEffect) {
    std::set<std::string> allyTypes, enemyTypes, relics, effects;
    for (const auto& c : CorpusCases()) {
        json setup = json::parse(ReadFile(c.setup.string()));
        // Types and relics may be given by name or by number.
        auto typeName = [](const json& t) {
            return t.is_string() ? t.get<std::string>()
                                 : std::string(UnitDescription::GetTypeName(static_cast<UnitDescription::units>(t.get<int>())));
        };
        for (const auto& u : setup.value("allies", json::array())) allyTypes.insert(typeName(u["type"]));
        for (const auto& u : setup.value("enemies", json::array())) enemyTypes.insert(typeName(u["type"]));
        for (const auto& r : setup.value("relics", json::array()))
            relics.insert(r.is_string() ? r.get<std::string>()
                                        : std::string(Relic::GetIdName(static_cast<Relic::ID>(r.get<int>()))));
        json doc = json::parse(ReadFile(ExpectedPath(c.name, "own-seed").string()));
        for (const auto& t : doc["turns"])
            for (const auto& u : t["units"])
                for (const auto& e : u.value("effects", json::array())) effects.insert(e.get<std::string>());
    }
    for (const char* type : {"SOLDIER", "COMMANDO", "MACHINEGUN", "MINIGUN", "SHOTGUN", "RIOTSHIELD"}) {
        EXPECT_TRUE(allyTypes.count(type)) << type << " as an ally";
        EXPECT_TRUE(enemyTypes.count(type)) << type << " as an enemy";
    }
    for (const char* relic : {"HOLOSIGHTS", "FLAK_JACKET", "FAST_MAGAZINES", "EXTRA_AMMO", "LIGHT_ARMOR_MK2",
                              "SHRED_AMMO", "IN_THE_ZONE", "PAINKILLERS", "HIGH_MORALE", "REAPER", "BUCKSHOT_MK2",
                              "FIREPROOF_HELMET", "PLATINUM_ARMOR", "BERZERK", "BRAVOURE", "CHAIN_REACTION",
                              "BALLISTIC_GLASSES", "PIGGY_BANK", "PILLS", "PLANNING", "VENGENCE", "LAST_WISH"})
        EXPECT_TRUE(relics.count(relic)) << relic;
    for (const char* effect : {"DODGE", "BATTERY"}) EXPECT_TRUE(effects.count(effect)) << effect;
}

}  // namespace
