// The shop and the events in the real game, headless and scripted: from the map into the allied outpost, a
// purchase with a double tap, the game killed there and continued from the menu into the same shop, then
// on to the map and an event.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "platform/store/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

using gameprocess::RunGame;

// A packaged script with its screenshots sent to `shots`.
fs::path Script(const std::string& name, const fs::path& dir) {
    std::ifstream in(std::string(TRENCHLINE_TEST_DIR) + "/e2e/" + name);
    EXPECT_TRUE(in) << name;
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t at = script.find(" out/"); at != std::string::npos; at = script.find(" out/", at + 1))
        script.replace(at + 1, 4, (dir / "shots").string() + "/");
    fs::path out = dir / name;
    std::ofstream(out) << script;
    return out;
}

int SoldOffers(const std::string& draw) {
    auto j = nlohmann::json::parse(draw, nullptr, false);
    int sold = 0;
    if (j.is_object() && j["offers"].is_array())
        for (const auto& o : j["offers"]) sold += o.is_object() && o.value("sold", false);
    return sold;
}

TEST(ShopRoadTest, AnOutpostPurchaseSurvivesAKilledGameAndTheRunGoesOnThroughAnEvent) {
    fs::path d = gameprocess::TempDir("shop-road");
    fs::create_directories(d / "data");
    const std::string store = (d / "data" / "prefs.sqlite").string();
    {
        // A run on the map of day 2, rich enough for any unit of the outpost.
        auto s = engine::PreferenceStore::Open(store);
        ASSERT_TRUE(s);
        s->SetInt("IAPlayerDifficulty", 2);
        s->SetInt("Money", 30);
        s->SetInt("Health", 7);
        s->SetString("PlayerUnitSlots", "1;1;2");
        s->SetString("PlayerTeam_1", "1-0-4");
        s->SetString("PlayerTeamRelics_1", "");
        s->SetString("ActiveScene", "MapScene");
    }
    const std::string common = "--headless --fixed-time --seed 4 --data-dir " + (d / "data").string();
    auto first = RunGame(common + " --scene MapScene --script " + Script("shop-road.script", d).string());
    ASSERT_EQ(first.code, 0) << first.output;
    int moneyAfterPurchase = 0;
    std::string slotsAfterPurchase;
    {
        auto s = engine::PreferenceStore::Open(store);
        EXPECT_EQ(s->GetInt("ShopType"), 1) << "the outpost";
        EXPECT_EQ(s->GetString("ActiveScene"), "ShopScene");
        EXPECT_EQ(SoldOffers(s->GetString("ShopDraw")), 1) << "two taps, one purchase";
        moneyAfterPurchase = s->GetInt("Money");
        slotsAfterPurchase = s->GetString("PlayerUnitSlots");
        EXPECT_LT(moneyAfterPurchase, 30);
        EXPECT_GT(moneyAfterPurchase, 30 - 15);
        EXPECT_EQ(slotsAfterPurchase.rfind("1;1;2;", 0), 0u) << slotsAfterPurchase;
    }

    auto second = RunGame(common + " --script " + Script("shop-continue.script", d).string());
    ASSERT_EQ(second.code, 0) << second.output;
    // Scene changes go to the developer log (the terminal shows warnings, errors and the start-up line).
    std::ifstream logFile(d / "data" / "trenchline.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Scene \"ChoiceScene\""), std::string::npos) << log;
    auto s = engine::PreferenceStore::Open(store);
    EXPECT_EQ(s->GetInt("IAPlayerDifficulty"), 4) << "a day for the shop, a day for the event";
    EXPECT_EQ(s->GetString("ActiveScene"), "MapScene");
    EXPECT_FALSE(s->HasKey("ShopDraw"));
    EXPECT_FALSE(s->HasKey("ChoiceDraw"));
    // Nothing was bought twice: the slot bar holds the one purchase, plus at most the event's recruit.
    EXPECT_EQ(s->GetString("PlayerUnitSlots").rfind(slotsAfterPurchase, 0), 0u);
    EXPECT_LE(s->GetString("PlayerUnitSlots").size(), slotsAfterPurchase.size() + 3);
    for (const char* shot : {"1-outpost", "2-outpost-again", "3-event"})
        EXPECT_TRUE(fs::exists(d / "shots" / (std::string(shot) + ".png"))) << shot;
}

}  // namespace
