// The five map events: their choices, what disables a choice, what each does to the stored run, the event
// drawn for a visit and kept when the game is closed, and the checks on their data file.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/PlayerRunData.h"
#include "campaign/choice/ChoiceEventData.h"
#include "campaign/choice/ChoiceEvents.h"
#include "campaign/choice/ChoiceVisit.h"
#include "meta/Achievement.h"
#include "meta/AchievementManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "support/StoreFixture.h"

using engine::PlayerPrefs;
using Units = UnitDescription::units;

namespace {

// Works on the stored run and on the events loaded from Config/choice-events.json.
// ChoiceEventConfig keeps what it has loaded from one call to the next, so it is reset around each
// test; otherwise a test that rewrites the file could leave its events to the next one.
class ChoiceEventTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ChoiceEventConfig::Reset();
    }
    void TearDown() override {
        ChoiceEventConfig::Reset();
        StoreFixture::TearDown();
    }
    static void StoreRun(int money, int health, std::vector<Units> slots = {Units::SOLDIER, Units::SHOTGUN}) {
        // Day 6, so that a finished visit shows as day 7.
        PlayerRunData::SetDay(6);
        PlayerRunData::SetMoney(money);
        PlayerRunData::SetHealth(health);
        PlayerRunData::SetSlots(slots);
    }
    static std::unique_ptr<MapChoiceEvent> Event(const std::string& key) {
        auto e = ChoiceEvents::Make(key);
        // EXPECT rather than ASSERT, because googletest's ASSERT macros need a function that
        // returns void. A caller can therefore still receive null after the failure is noted.
        EXPECT_NE(e, nullptr) << key;
        return e;
    }
    // Asks all three places, since choices can have gaps: PARATROOPER has only the middle one.
    // HasChoice comes first, so an absent choice is not asked whether it is disabled.
    static std::vector<bool> Usable(const MapChoiceEvent& e) {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i) out.push_back(e.HasChoice(i) && !e.IsChoiceDisabled(i));
        return out;
    }
    // The packaged events file with its recruits swapped for units that can take the field, so the credit
    // rules of the recruit choices can be seen on their own.
    void RecruitsThatPlay() {
        // Four unit names are changed, with choices counted from 0, and the result is written as
        // an asset that shadows the packaged file. The reset comes last, so the next event made
        // loads the new file instead of the events already held.
        std::string error;
        auto root = engine::Resources::LoadJson(ChoiceEventConfig::CONFIG_PATH, &error);
        ASSERT_TRUE(root) << error;
        (*root)["MEDIC_TENT"]["choices"][2]["unit"] = "COMMANDO";
        (*root)["DESTROYED_APC"]["choices"][1]["unit"] = "RIOTSHIELD";
        (*root)["MERCENARIES"]["choices"][0]["unit"] = "SHOTGUN";
        (*root)["MERCENARIES"]["choices"][1]["unit"] = "MACHINEGUN";
        WriteAsset("Config/choice-events.json", root->dump());
        ChoiceEventConfig::Reset();
    }
};

TEST_F(ChoiceEventTest, EachEventShowsItsWordsAndOnlyTheChoicesItHas) {
    struct Case {
        const char* key;
        const char* title;
        const char* picture;
        std::vector<bool> has;
    };
    for (const Case& c : std::vector<Case>{
             {"MEDIC_TENT", "MEDIC TENT", "Sprites/scenes/medic-tent", {true, true, true}},
             {"DESTROYED_APC", "DESTROYED APC", "Sprites/scenes/destroyed-apc", {true, true, false}},
             {"MERCENARIES", "MERCENARIES", "Sprites/scenes/mercenaries", {true, true, true}},
             {"PARATROOPER", "Paratrooper", "Sprites/scenes/paratrooper", {false, true, false}},
             {"DROWNING_SOLDIERS", "DROWNING SOLDIERS", "Sprites/scenes/drowning-soldiers", {true, true, false}}}) {
        SCOPED_TRACE(c.key);
        auto e = Event(c.key);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->GetTitle(), c.title);
        EXPECT_EQ(e->GetSprite(), c.picture);
        EXPECT_TRUE(engine::Resources::Resolve(c.picture, {".svg"})) << "the picture is in the package";
        EXPECT_FALSE(e->GetPrompt().empty());
        // Prompt and presence must agree: an absent choice has an empty text, and a present one
        // must have words.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(e->HasChoice(i), c.has[static_cast<size_t>(i)]) << "choice " << i + 1;
            EXPECT_EQ(e->GetChoicePrompt(i).empty(), !c.has[static_cast<size_t>(i)]) << "choice " << i + 1;
        }
    }
    EXPECT_EQ(Event("MEDIC_TENT")->GetFirstChoicePrompt(), "Heal 1 <sprite name=\"heart-icon\"> for FREE");
}

TEST_F(ChoiceEventTest, PaidChoicesNeedTheirPriceAndLeaveTheRest) {
    // With the packaged recruits their choices would be disabled at any amount of money, and the
    // price limits would not show.
    RecruitsThatPlay();
    struct Case {
        const char* key;
        int money, health;
        std::vector<bool> usable;
        int choice;  // taken when usable
        int moneyAfter, healthAfter;
        Units recruit;  // VOID: none
    };
    // A price may take the last credit. MEDIC_TENT heals 1 for nothing, heals 5 for 15 credits (1
    // becomes 6, 5 stops at 7) and recruits for 7, so 6 credits are one too few. DESTROYED_APC
    // pays 10 (95 becomes 105) or recruits for 10. MERCENARIES recruits for 5, or leaves money and
    // health as they are. The 105 is the only result above 100, so the PIGGY_BANK progress after
    // the loop is 1.
    for (const Case& c : std::vector<Case>{
             {"MEDIC_TENT", 6, 3, {true, false, false}, 0, 6, 4, Units::VOID},
             {"MEDIC_TENT", 7, 3, {true, false, true}, 2, 0, 3, Units::COMMANDO},
             {"MEDIC_TENT", 15, 1, {true, true, true}, 1, 0, 6, Units::VOID},
             {"MEDIC_TENT", 15, 5, {true, true, true}, 1, 0, 7, Units::VOID},  // up to the maximum
             {"MEDIC_TENT", 7, 7, {true, false, true}, 0, 7, 7, Units::VOID},   // heal 1 at full health
             {"DESTROYED_APC", 95, 7, {true, true, false}, 0, 105, 7, Units::VOID},
             {"DESTROYED_APC", 9, 7, {true, false, false}, 0, 19, 7, Units::VOID},
             {"DESTROYED_APC", 10, 7, {true, true, false}, 1, 0, 7, Units::RIOTSHIELD},
             {"MERCENARIES", 4, 7, {false, false, true}, 2, 4, 7, Units::VOID},
             {"MERCENARIES", 5, 7, {true, true, true}, 0, 0, 7, Units::SHOTGUN},
             {"MERCENARIES", 5, 7, {true, true, true}, 1, 0, 7, Units::MACHINEGUN}}) {
        SCOPED_TRACE(std::string(c.key) + " money " + std::to_string(c.money) + " choice " + std::to_string(c.choice + 1));
        StoreRun(c.money, c.health, {Units::SOLDIER});
        auto e = Event(c.key);
        ASSERT_TRUE(e);
        EXPECT_EQ(Usable(*e), c.usable);
        ASSERT_TRUE(ChoiceVisit::Choose(*e, c.choice));
        EXPECT_EQ(PlayerRunData::GetMoney(), c.moneyAfter);
        EXPECT_EQ(PlayerRunData::GetHealth(), c.healthAfter);
        EXPECT_EQ(PlayerRunData::GetDay(), 7) << "the day ends whatever the choice";
        EXPECT_EQ(PlayerRunData::GetActiveScene(), "MapScene");
        const std::vector<Units> expected =
            c.recruit == Units::VOID ? std::vector<Units>{Units::SOLDIER} : std::vector<Units>{Units::SOLDIER, c.recruit};
        EXPECT_EQ(PlayerRunData::GetSlots(), expected);
    }
    // The piggy bank step comes with the scrapped carrier's credits above 100.
    EXPECT_EQ(AchievementManager::GetInstance().GetAchievement(AchievementManager::ID::PIGGY_BANK)->GetProgress(), 1);
}

TEST_F(ChoiceEventTest, HealthAndCapacityLimits) {
    struct Case {
        const char* key;
        int health;
        std::vector<Units> slots;
        std::vector<bool> usable;
        int choice, healthAfter, capacityAfter;
        size_t unitsAfter;
    };
    const std::vector<Units> full(PlayerRunData::SLOT_BAR_SLOTS, Units::SOLDIER);
    // The second DROWNING_SOLDIERS choice costs 3 health and must leave some: 4 becomes 1, but at
    // 3 it is disabled. It adds 2 to the capacity; PARATROOPER adds 1 and a soldier. A full bar
    // does not disable PARATROOPER, unlike the paid recruits.
    for (const Case& c : std::vector<Case>{
             {"DROWNING_SOLDIERS", 3, {Units::SOLDIER}, {true, false, false}, 0, 3, 0, 1},
             {"DROWNING_SOLDIERS", 4, {Units::SOLDIER}, {true, true, false}, 1, 1, 2, 1},
             {"DROWNING_SOLDIERS", 7, {Units::SOLDIER}, {true, true, false}, 1, 4, 2, 1},
             {"PARATROOPER", 7, {Units::SOLDIER}, {false, true, false}, 1, 7, 1, 2},
             // A full slot bar: the capacity comes, the soldier cannot join.
             {"PARATROOPER", 7, full, {false, true, false}, 1, 7, 1, full.size()}}) {
        SCOPED_TRACE(std::string(c.key) + " health " + std::to_string(c.health) + " units " + std::to_string(c.slots.size()));
        StoreRun(3, c.health, c.slots);
        // StoreRun does not touch the upgrades, so those of the case before would be added to this
        // one's.
        PlayerPrefs::DeleteKey("SquadSizeUpgrades");
        auto e = Event(c.key);
        ASSERT_TRUE(e);
        EXPECT_EQ(Usable(*e), c.usable);
        ASSERT_TRUE(ChoiceVisit::Choose(*e, c.choice));
        EXPECT_EQ(PlayerRunData::GetHealth(), c.healthAfter);
        EXPECT_EQ(PlayerRunData::GetSquadSizeUpgrades(), c.capacityAfter);
        EXPECT_EQ(PlayerRunData::GetSlots().size(), c.unitsAfter);
        EXPECT_EQ(PlayerRunData::GetMoney(), 3);
    }
}

TEST_F(ChoiceEventTest, RecruitsThatCannotJoinAreDisabledAndNothingIsPaid) {
    // The packaged medic, carrier, sniper and flamethrower have no behaviour yet.
    StoreRun(50, 7, {Units::SOLDIER});
    // 50 credits cover each price, so only the recruit rule can disable a choice here.
    EXPECT_EQ(Usable(*Event("MEDIC_TENT")), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Usable(*Event("DESTROYED_APC")), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Usable(*Event("MERCENARIES")), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Event("MERCENARIES")->RecruitBlock(0), "notReady");
    EXPECT_EQ(Event("MERCENARIES")->RecruitBlock(2), "") << "recruits no one";
    EXPECT_EQ(Event("MEDIC_TENT")->RecruitBlock(1), "") << "recruits no one";
    RecruitsThatPlay();
    EXPECT_EQ(Event("MERCENARIES")->RecruitBlock(0), "");
    // The swapped units can take the field, so a full bar is the only reason left to block them.
    StoreRun(50, 7, std::vector<Units>(PlayerRunData::SLOT_BAR_SLOTS, Units::SOLDIER));
    EXPECT_EQ(Usable(*Event("MERCENARIES")), (std::vector<bool>{false, false, true})) << "no room in the slot bar";
    EXPECT_EQ(Event("MERCENARIES")->RecruitBlock(1), "slotBarFull");
    // Both refusals return false with nothing charged: money stays 50 and the day stays 6.
    auto medic = Event("MEDIC_TENT");
    EXPECT_FALSE(ChoiceVisit::Choose(*medic, 2)) << "a disabled choice is refused";
    EXPECT_FALSE(ChoiceVisit::Choose(*medic, 5)) << "so is one the event does not have";
    EXPECT_EQ(PlayerRunData::GetMoney(), 50);
    EXPECT_EQ(PlayerRunData::GetDay(), 6);
}

TEST_F(ChoiceEventTest, TheVisitKeepsItsEventUntilAChoiceEndsIt) {
    StoreRun(10, 7);
    std::map<std::string, int> drawn;
    // An even draw among five events gives about 40 each in 200, so the bound of 20 leaves wide
    // room, and fixed seeds make the counts repeatable. The stored draw has to be deleted each
    // time, or Open would return the same event again.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        PlayerRunData::DeleteChoiceDraw();
        ++drawn[ChoiceVisit::Open()->Key()];
    }
    EXPECT_EQ(drawn.size(), 5u) << "every event is drawn";
    for (const auto& [key, count] : drawn) EXPECT_GT(count, 20) << key;

    // Picks up the draw left by the last seed. Nothing deletes it before the choice below, so each
    // Open must find the stored event.
    const std::string key = ChoiceVisit::Open()->Key();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ChoiceVisit::Open()->Key(), key) << "reopened after a closed game";
    auto event = ChoiceVisit::Open();
    // With 10 credits and 7 health each event has a usable choice, so the search ends: at 0 for
    // MEDIC_TENT, DESTROYED_APC and DROWNING_SOLDIERS, at 1 for PARATROOPER, at 2 for MERCENARIES.
    int usable = 0;
    while (!event->HasChoice(usable) || event->IsChoiceDisabled(usable)) ++usable;
    ASSERT_TRUE(ChoiceVisit::Choose(*event, usable));
    EXPECT_FALSE(PlayerRunData::HasChoiceDraw());
    // The choice has moved the day to 7. The first text is not JSON, the second has the right day
    // but an unknown event, the third a known event from day 3; each must give way to a new draw
    // instead of failing.
    for (const char* stored : {"junk", R"({"day": 7, "event": "NO_SUCH"})", R"({"day": 3, "event": "PARATROOPER"})"}) {
        PlayerRunData::SetChoiceDraw(stored);
        EXPECT_NE(ChoiceVisit::Open(), nullptr) << stored << ": drawn anew";
    }
}

TEST_F(ChoiceEventTest, BadEventDataNamesTheFileAndTheEntry) {
    struct Case {
        const char* edit;  // a JSON pointer to remove or replace
        const char* value;  // null: removed
        const char* message;
    };
    // The path counts choices from 0 and the message from 1, so choices/1 is reported as choice 2.
    // A replacement is JSON text, hence the inner quotes around GIANT. A heal of -2 is refused
    // although it is an integer, and so is a list of choices that is there but empty.
    for (const Case& c : std::vector<Case>{
             {"/MEDIC_TENT/choices/1/cost", nullptr, "MEDIC_TENT: choice 2: needs a whole number \"cost\""},
             {"/MEDIC_TENT/choices/2/unit", "\"GIANT\"", "MEDIC_TENT: choice 3: \"unit\" names no unit type"},
             {"/MEDIC_TENT/title", nullptr, "MEDIC_TENT: needs a text \"title\""},
             {"/MEDIC_TENT/choices/0/heal", "-2", "MEDIC_TENT: choice 1: needs a whole number \"heal\""},
             {"/MEDIC_TENT/choices", "[]", "MEDIC_TENT: needs \"choices\""},
             {"/MEDIC_TENT", nullptr, "MEDIC_TENT: the event is missing"}}) {
        SCOPED_TRACE(c.edit);
        // The packaged file itself: the overlay shadows it after the first case.
        std::ifstream packaged(engine::Resources::PackagedRoot() / "Config/choice-events.json");
        auto root = std::optional<nlohmann::json>(nlohmann::json::parse(packaged));
        ChoiceEventConfig::Reset();
        const nlohmann::json::json_pointer at(c.edit);
        // Removal needs the parent and the member name, so the path is split; for /MEDIC_TENT the
        // parent is the whole document.
        if (c.value) (*root)[at] = nlohmann::json::parse(c.value);
        else (*root)[at.parent_pointer()].erase(at.back());
        WriteAsset("Config/choice-events.json", root->dump());
        try {
            // Making one event is enough to load and check the file. The load must end in a
            // runtime_error, so reaching the next line is itself a failure.
            ChoiceEvents::Make("MEDIC_TENT");
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("Config/choice-events: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        ChoiceEventConfig::Reset();
    }
}

}  // namespace
