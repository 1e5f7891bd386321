/*
 * These tests pin down how the bar of unit slots is filled, stored, loaded, upgraded and clicked.
 * SlotBarTest builds bars through MakeBar and compares the slot types with expected lists, while
 * the stored form is read from the "PlayerUnitSlots" key as numbers joined by semicolons.
 * SlotClickTest reuses that fixture and gives the bar a FakeSelection, so a click can be judged by
 * both the bar's contents and what was asked of the selection. The store, the world, RosterHooks
 * and PlayerUnitSlots::instance are shared between tests, so each test has to leave them clean.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "campaign/PlayerRunData.h"
#include "campaign/PlayerTeamSave.h"
#include "campaign/PlayerUnitSlots.h"
#include "campaign/UnitSlot.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"
#include "support/StoreFixture.h"

using engine::PlayerPrefs;
using Units = UnitDescription::units;

namespace {

class SlotBarTest : public support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        RosterHooks::Reset();
    }
    void TearDown() override {
        // The upgrade test installs a hook that captures a local vector by reference, so the hook
        // must not outlive that test.
        RosterHooks::Reset();
        // A bar surviving into the next test would make that test's own bar the second one, and a
        // second bar destroys itself.
        engine::World::Get().DestroyAll();
        StoreFixture::TearDown();
    }

    // The slots exist before the pending starts run, so the start step already sees them. Call
    // this only while no other bar is alive. The returned pointer is good until the world destroys
    // the object.
    PlayerUnitSlots* MakeBar(int slots) {
        auto* obj = engine::CreateObject("PlayerUnitSlots");
        auto* bar = obj->AddComponent<PlayerUnitSlots>();
        bar->CreateSlots(slots);
        engine::World::Get().RunPendingStarts();
        return bar;
    }
    static std::vector<Units> Types(const PlayerUnitSlots& bar) { return bar.GetUnitTypes(); }
};

// In the stored strings below these are the numbers 0, 1, 2 and 11, in this order.
constexpr Units V = Units::VOID, S = Units::SOLDIER, G = Units::SHOTGUN, C = Units::COMMANDO;

TEST_F(SlotBarTest, SavingKeepsEverySlotAndLoadingPacksIntoTheFirstSlots) {
    auto* bar = MakeBar(6);
    // The unit goes to index 2 on purpose: with empty slots in front of it, saving (position kept)
    // and loading (position lost) give different results.
    bar->unitSlots[2]->SetUnitType(S);
    bar->SaveToFile();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUnitSlots"), "0;0;1;0;0;0");

    // The five zeros take up no slot when read back, so the soldier moves from index 2 to index 0.
    bar->LoadFromFile();
    EXPECT_EQ(Types(*bar), (std::vector<Units>{S, V, V, V, V, V}));
}

// One stored string, the size of the bar that loads it, and the contents expected afterwards,
// empty slots included.
struct LoadCase {
    const char* stored;
    int slots;
    std::vector<Units> expected;
};

TEST_F(SlotBarTest, LoadingFillsSlotsInStoredOrder) {
    // In "1;junk;2;-3;99;11" only 1, 2 and 11 count as units. They take slots 0 to 2 of the four
    // and the last slot stays empty. A rejected entry leaves no gap, just as a 0 leaves none.
    const std::vector<LoadCase> cases = {
        {"1;1;2;5", 3, {S, S, G}},                 // the surplus is left out
        {"1;1;2", 8, {S, S, G, V, V, V, V, V}},    // the start of a run
        {"0;2;0;1", 4, {G, S, V, V}},
        {"1;2;0;11", 4, {S, G, C, V}},             // a recruit appended to a saved bar
        {"1;junk;2;-3;99;11", 4, {S, G, C, V}},    // damaged entries skipped, the rest kept
        {"", 3, {V, V, V}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto* bar = MakeBar(c.slots);
        // No expected list contains a MEDIC, so one left behind by the load would fail the
        // comparison.
        bar->AddUnit(Units::MEDIC);  // whatever was there before goes
        PlayerPrefs::SetString("PlayerUnitSlots", c.stored);
        bar->LoadFromFile();
        EXPECT_EQ(Types(*bar), c.expected);
        // The next case needs a bar of another size, which can only live once this one is gone.
        engine::World::Get().DestroyAll();
    }
}

TEST_F(SlotBarTest, WithoutASaveTheBarStartsWithTwoSoldiersAndAShotgun) {
    auto* bar = MakeBar(5);
    EXPECT_FALSE(PlayerUnitSlots::HasSaveFile());
    bar->LoadOrInitialize();
    EXPECT_EQ(Types(*bar), (std::vector<Units>{S, S, G, V, V}));

    // A stored empty bar is a save: it is not refilled.
    PlayerPrefs::SetString("PlayerUnitSlots", "");
    // What counts is whether the key exists, not whether its text is empty. This call therefore
    // takes the load path and empties the three slots filled above.
    bar->LoadOrInitialize();
    EXPECT_EQ(Types(*bar), (std::vector<Units>{V, V, V, V, V}));

    PlayerUnitSlots::DeleteSaveFile();
    EXPECT_FALSE(PlayerUnitSlots::HasSaveFile());
}

TEST_F(SlotBarTest, RecruitsLandInTheFirstEmptySlotAtTheNextLoad) {
    auto* bar = MakeBar(4);
    bar->unitSlots[0]->SetUnitType(S);
    bar->unitSlots[3]->SetUnitType(G);
    bar->SaveToFile();
    // Recruiting changes the stored string and not the live bar. "1;0;0;2" becomes "1;0;0;2;11",
    // which is five entries for four slots, yet the commando fits because the zeros are skipped on
    // loading.
    PlayerRunData::RecruitUnit(C);
    bar->LoadFromFile();
    EXPECT_EQ(Types(*bar), (std::vector<Units>{S, G, C, V}));
}

TEST_F(SlotBarTest, AddUnitTakesTheFirstEmptySlotAndRefusesWhenFull) {
    auto* bar = MakeBar(3);
    // Slot 0 is taken by hand, so the two additions must land in slots 1 and 2 and fill the bar.
    bar->unitSlots[0]->SetUnitType(G);
    EXPECT_TRUE(bar->AddUnit(S));
    EXPECT_TRUE(bar->AddUnit(C));
    EXPECT_EQ(bar->GetFirstEmptySlot(), nullptr);
    EXPECT_FALSE(bar->AddUnit(S));
    EXPECT_EQ(Types(*bar), (std::vector<Units>{G, S, C}));
    bar->ClearSlots();
    EXPECT_EQ(bar->GetFirstEmptySlot(), bar->unitSlots[0].Get());
}

TEST_F(SlotBarTest, UpgradeChangesOnlyTheFirstSlotOfTheOldTypeAndAnnouncesIt) {
    std::vector<std::pair<int, nlohmann::json>> notices;
    RosterHooks::queuePreBattleEvent = [&](int type, const nlohmann::json& data) { notices.emplace_back(type, data); };
    auto* bar = MakeBar(4);
    bar->AddUnit(S);
    bar->AddUnit(G);
    bar->AddUnit(S);

    // The bar holds S, G, S and an empty slot. Only index 0 changes, and the soldier at index 2
    // stays.
    EXPECT_TRUE(bar->TryUpgradeUnit(S, C));
    EXPECT_EQ(Types(*bar), (std::vector<Units>{C, G, S, V}));
    // The test never calls SaveToFile, so this string can only come from the upgrade itself.
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUnitSlots"), "11;2;1;0");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, RosterHooks::UPGRADE_UNIT_SLOT);
    EXPECT_EQ(notices[0].second, (nlohmann::json{{"unitType", 11}}));

    // With no tank on the bar, the call must fail without a notice and without touching the stored
    // string.
    EXPECT_FALSE(bar->TryUpgradeUnit(Units::TANK, Units::MEGATANK));
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerUnitSlots"), "11;2;1;0");
}

TEST_F(SlotBarTest, RecapCountsOccupiedSlots) {
    auto* bar = MakeBar(6);
    for (Units t : {S, G, S, C, S}) bar->AddUnit(t);
    auto recap = bar->GetArmyRecap();
    // Five units stand in six slots. The empty slot gets no VOID entry in the map.
    EXPECT_EQ(recap, (std::map<Units, int>{{S, 3}, {G, 1}, {C, 1}}));
    EXPECT_TRUE(bar->HasUnitTypeInArmy(C));
    EXPECT_FALSE(bar->HasUnitTypeInArmy(Units::TANK));
}

TEST_F(SlotBarTest, OutlinesAndPulsesFindTheirSlots) {
    auto* bar = MakeBar(5);
    for (Units t : {S, G, S, C}) bar->AddUnit(t);
    bar->SetUnitSlotOutline(S);
    EXPECT_EQ(bar->unitSlots[0]->GetOutlineWidth(), UnitSlot::OUTLINE_WIDTH);
    EXPECT_EQ(bar->unitSlots[1]->GetOutlineWidth(), 0.0f);
    EXPECT_EQ(bar->unitSlots[2]->GetOutlineWidth(), UnitSlot::OUTLINE_WIDTH);
    bar->ResetSlotsOutline();
    for (auto& slot : bar->unitSlots) EXPECT_EQ(slot->GetOutlineWidth(), 0.0f);

    bar->PulseSlot(S);  // searched from the last slot
    EXPECT_EQ(bar->unitSlots[0]->GetPulseCount(), 0);
    EXPECT_EQ(bar->unitSlots[2]->GetPulseCount(), 1);
    // A type that is not on the bar pulses nothing, so the total below is still the single pulse
    // from before.
    bar->PulseSlot(Units::TANK);
    int total = 0;
    for (auto& slot : bar->unitSlots) total += slot->GetPulseCount();
    EXPECT_EQ(total, 1);
}

TEST_F(SlotBarTest, ASecondBarRemovesItself) {
    auto* first = MakeBar(2);
    // No start step is run for this bar, so it must notice the existing one while the component is
    // being added.
    auto* second = engine::CreateObject("Another")->AddComponent<PlayerUnitSlots>();
    EXPECT_TRUE(engine::Log::Contains("Destroyed"));
    // The component is still read after its object was destroyed, so this check has to come before
    // any FlushDestroyed.
    EXPECT_TRUE(second->gameObject()->IsDestroyed());
    EXPECT_EQ(PlayerUnitSlots::instance, first);
}

// ---- Clicks ---------------------------------------------------------------------------------------------

// The planning selection as the battle controller keeps it.
class FakeSelection : public SlotSelection {
public:
    Units type = Units::VOID;
    bool gridUnit = false, gridUnitIsAlly = false;
    PlanningSlot* slot = nullptr;
    // These counters show which request a click led to, which the bar's contents alone cannot
    // always tell.
    int removed = 0, cleared = 0, traded = 0;

    Units GetSelectedUnitType() const override { return type; }
    bool HasSelectedGridUnit() const override { return gridUnit; }
    bool IsSelectedUnitInPlayerTeam() const override { return gridUnit && gridUnitIsAlly; }
    PlanningSlot* GetSelectedUnitSlot() const override { return slot; }
    // Taking a slot drops the board unit, so the two are not selected together. gridUnitIsAlly may
    // stay set, since IsSelectedUnitInPlayerTeam also asks for gridUnit.
    void SelectUnitSlot(PlanningSlot* s) override {
        slot = s;
        type = s->GetUnitType();
        gridUnit = false;
    }
    void RemoveSelectedUnit() override {
        ++removed;
        Clear();
    }
    // Reports success without exchanging anything, so a test can check that a trade was asked for
    // but not its effect on the bar.
    bool TradeSelectedUnit(PlanningSlot*) override {
        ++traded;
        Clear();
        return true;
    }
    void ClearUnitSelection() override {
        ++cleared;
        Clear();
    }
    // Does not count, so a removal or a trade is not also seen as a cleared selection.
    void Clear() {
        type = Units::VOID;
        gridUnit = gridUnitIsAlly = false;
        slot = nullptr;
    }
};

class SlotClickTest : public SlotBarTest {
protected:
    void SetUp() override {
        SlotBarTest::SetUp();
        bar = MakeBar(4);
        // The selection is a fixture member and outlives the bar: the inherited TearDown destroys
        // the world's objects before the members go.
        bar->SetController(&selection);
        bar->AddUnit(S);
        bar->AddUnit(G);
    }
    // The index is not checked here. Bars in these tests have four slots, or two in the read-only
    // test.
    UnitSlot* Slot(int i) { return bar->unitSlots[static_cast<size_t>(i)].Get(); }
    PlayerUnitSlots* bar = nullptr;
    FakeSelection selection;
};

TEST_F(SlotClickTest, AnEmptySlotWithNothingSelectedDoesNothing) {
    Slot(2)->OnClick();
    EXPECT_EQ(selection.type, V);
    EXPECT_EQ(selection.cleared, 0);
    EXPECT_EQ(Types(*bar), (std::vector<Units>{S, G, V, V}));
}

TEST_F(SlotClickTest, AnOccupiedSlotBecomesTheSelectionEvenOverAnotherSlot) {
    Slot(0)->OnClick();
    EXPECT_EQ(selection.slot, Slot(0));
    EXPECT_EQ(selection.type, S);
    EXPECT_EQ(Slot(0)->GetOutlineWidth(), UnitSlot::OUTLINE_WIDTH);

    // With the soldier still selected, clicking the shotgun's slot switches the selection and
    // swaps nothing.
    Slot(1)->OnClick();
    EXPECT_EQ(selection.slot, Slot(1));
    EXPECT_EQ(selection.type, G);
    EXPECT_EQ(Types(*bar), (std::vector<Units>{S, G, V, V}));
}

TEST_F(SlotClickTest, ASelectedSlotUnitMovesToAnEmptySlot) {
    Slot(0)->OnClick();
    // The target is empty, so the soldier leaves index 0 for index 3, and the selection is cleared
    // once.
    Slot(3)->OnClick();
    EXPECT_EQ(Types(*bar), (std::vector<Units>{V, G, V, S}));
    EXPECT_EQ(selection.type, V);
    EXPECT_EQ(selection.cleared, 1);
}

TEST_F(SlotClickTest, ASelectedAllyOnTheBoardComesBackToTheBar) {
    selection.type = C;
    selection.gridUnit = selection.gridUnitIsAlly = true;
    Slot(2)->OnClick();
    // RemoveSelectedUnit resets the selected type to VOID, so a commando in slot 2 shows that the
    // type was read before the removal.
    EXPECT_EQ(Types(*bar), (std::vector<Units>{S, G, C, V}));
    EXPECT_EQ(selection.removed, 1);
}

TEST_F(SlotClickTest, ASelectedAllyOnTheBoardTradesPlacesWithAnOccupiedSlot) {
    selection.type = C;
    selection.gridUnit = selection.gridUnitIsAlly = true;
    Slot(1)->OnClick();
    EXPECT_EQ(selection.traded, 1);
    EXPECT_EQ(selection.removed, 0);
    EXPECT_NE(selection.slot, Slot(1)) << "the slot does not become the selection";
}

TEST_F(SlotClickTest, ASelectedEnemyOnlyClearsTheSelection) {
    selection.type = Units::TANK;
    selection.gridUnit = true;
    // Being on the board is not enough: without the ally flag the unit must neither enter the bar
    // nor be removed.
    selection.gridUnitIsAlly = false;
    Slot(2)->OnClick();
    EXPECT_EQ(selection.cleared, 1);
    EXPECT_EQ(selection.removed, 0);
    EXPECT_EQ(Types(*bar), (std::vector<Units>{S, G, V, V}));
}

TEST_F(SlotClickTest, AReadOnlyBarIgnoresClicks) {
    // The scene sets the flag before its start step, which hands it to every slot.
    auto* obj = engine::CreateObject("MapBar");
    // The fixture's bar has to be gone before the new one is added, or the new one would remove
    // itself as the second.
    engine::World::Get().Destroy(bar->gameObject());
    engine::World::Get().FlushDestroyed();
    bar = obj->AddComponent<PlayerUnitSlots>();
    bar->CreateSlots(2);
    bar->isReadOnly = true;
    bar->SetController(&selection);
    bar->AddUnit(S);
    engine::World::Get().RunPendingStarts();
    // Slot 0 holds a soldier, so on an ordinary bar this click would select it.
    Slot(0)->OnClick();
    EXPECT_EQ(selection.type, V);
    EXPECT_TRUE(Slot(0)->IsReadOnly());
}

}  // namespace
