// The planning phase in the real battle scene: slots, taps on the board, placement rules, the squad size, the
// start button, restoring a saved army and the pre-battle highlights.
#include <algorithm>

#include "FlowScene.h"
#include "battle/PreBattleQueue.h"
#include "campaign/PlayerRunData.h"
#include "campaign/PlayerTeamSave.h"
#include "events/GameSpeedManager.h"
#include "platform/Animator.h"
#include "presentation/hud/CanvasGroup.h"
#include "presentation/hud/DescriptionText.h"
#include "presentation/hud/NextDayButton.h"
#include "presentation/hud/PhaseIndicator.h"
#include "presentation/hud/RelicIcon.h"
#include "presentation/hud/RelicList.h"

using namespace flowtest;
using U = UnitDescription::units;

namespace {

// Opens the battle scene on prepared preferences and drives the planning phase through taps on
// slots, cells and buttons, then checks the board, the bar and the saved data. Preferences are
// written before Open, because the scene takes them up as it starts. A unit goes from bar to board
// by a slot tap and then a cell tap, and back by a tap on the unit and then on a slot, while the
// squad size follows what stands on the board. Later fixtures add cases for the placement columns
// and for taps that fall between cells.
class PlanningTest : public FlowScene {
protected:
    // Selects a slot through its button, then taps a cell; waits out the placement's camera shake.
    void PlaceFromSlot(size_t slot, Vector2Int cell) {
        // The order matters: the slot tap makes the selection that the cell tap then places.
        TapSlot(slot);
        TapCell(cell);
        // Cell taps are worked out through the camera, so the next one should start from a camera
        // at rest.
        RunFor(0.5f);
    }
    NextDayButton* StartButton() {
        NextDayButton* found = nullptr;
        // The walk visits every object and the check keeps the first button found; the result is
        // null when the scene has none.
        engine::World::Get().ForEach([&](engine::GameObject& o) {
            if (!found) found = o.GetComponent<NextDayButton>();
        });
        return found;
    }
};

TEST_F(PlanningTest, ANewRunOpensOnTheDefaultSquadAndAnEnemyFormation) {
    Open();
    EXPECT_TRUE(Game().IsPlanningPhase());
    EXPECT_EQ(Slot(0).GetUnitType(), U::SOLDIER);
    EXPECT_EQ(Slot(1).GetUnitType(), U::SOLDIER);
    EXPECT_EQ(Slot(2).GetUnitType(), U::SHOTGUN);
    EXPECT_TRUE(Slot(3).IsEmpty());
    EXPECT_TRUE(Allies().empty());
    EXPECT_FALSE(Enemies().empty());
    // No enemy team was stored under PlayerTeam_-1, so the formation comes from the fallback.
    EXPECT_TRUE(engine::Log::Contains("Enemy spawn fallback!!"));
    EXPECT_EQ(PlayerRunData::GetActiveScene(), "GameScene");
    EXPECT_EQ(PlayerRunData::GetHealth(), PlayerRunData::GetMaxHealth());
    // The welcome that Open tapped through has set the mark, so it won't greet this player again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorial", 0), 1);
    EXPECT_FALSE(Game().CanStartBattle());
    // Gives the button a frame to take on its greyed state before the tap.
    Frame();
    TapElement(*StartButton()->button);  // greyed: it says why
    // A greyed button still takes the tap and counts it as a refusal; the reason appears in the
    // phase indicator.
    EXPECT_EQ(StartButton()->Refusals(), 1);
    EXPECT_EQ(PhaseIndicator::instance->GetText(), "Place a unit first");
    EXPECT_TRUE(Game().IsPlanningPhase());
}

TEST_F(PlanningTest, TappingASlotThenACellPlacesTheUnitAndCountsItsCost) {
    Open();
    TapSlot(0);
    EXPECT_EQ(Game().Planning().selectedUnitType, U::SOLDIER);
    // The selection remembers its slot as well as the type, so the right slot is emptied on
    // placement.
    EXPECT_EQ(Game().Planning().GetSelectedUnitSlot(), &Slot(0));
    EXPECT_TRUE(Grid().HasTileDarkOverlay()) << "outside the placement columns goes dark";
    TapCell({1, 3});
    Unit* placed = AllyAt({1, 3});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetUnitType(), U::SOLDIER);
    EXPECT_TRUE(Slot(0).IsEmpty());
    EXPECT_EQ(Game().Planning().selectedUnitType, U::VOID);
    EXPECT_FALSE(Grid().HasTileDarkOverlay());
    // Units waiting in the bar cost nothing; the one soldier on the board makes up the whole squad
    // size.
    EXPECT_EQ(PlayerRunData::GetSquadSize(), UnitDescription::GetUnitDescription(U::SOLDIER).cost);
    EXPECT_TRUE(Game().CanStartBattle());
    EXPECT_EQ(Game().alliedTeam->GetUnits().size(), 1u);
}

// One tap on the board: the cell, whether the relic that widens the placement area is owned, and
// whether a unit should land.
struct CellCase {
    Vector2Int cell;
    bool planningRelic;
    bool places;
};

class PlacementColumns : public PlanningTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(PlacementColumns, OnlyThePlacementColumnsTakeAUnit) {
    const CellCase& c = GetParam();
    // Has to be stored before Open, as the relics are restored with the scene.
    if (c.planningRelic) engine::PlayerPrefs::SetString("PlayerTeamRelics_1", "47");
    Open();
    // A width of 4 allows columns 0 to 3, and the relic adds column 4.
    ASSERT_EQ(Game().Planning().GetUnitPlacementWidth(), c.planningRelic ? 5 : 4);
    TapSlot(2);
    TapCell(c.cell);
    EXPECT_EQ(AllyAt(c.cell) != nullptr, c.places);
    EXPECT_EQ(Slot(2).IsEmpty(), c.places) << "a refused placement keeps the unit in its slot";
    EXPECT_EQ(Game().Planning().selectedUnitType, U::VOID) << "placed or cancelled, the selection is cleared";
    EXPECT_EQ(PlayerRunData::GetSquadSize() > 0, c.places);
}

// The cases sit around the edge: column 3 is the last one without the relic, column 4 is refused
// without it and taken with it, and column 5 is refused even then. Column -1 lies off the board.
INSTANTIATE_TEST_SUITE_P(Cells, PlacementColumns,
                         ::testing::Values(CellCase{{0, 0}, false, true}, CellCase{{3, 7}, false, true},
                                           CellCase{{4, 2}, false, false}, CellCase{{4, 2}, true, true},
                                           CellCase{{5, 2}, true, false}, CellCase{{9, 4}, false, false},
                                           CellCase{{-1, 3}, false, false}, CellCase{{16, 3}, false, false}));

TEST_F(PlanningTest, TappingAPlacedAllyThenAFreeCellMovesIt) {
    Open();
    PlaceFromSlot(0, {1, 3});
    Unit* soldier = AllyAt({1, 3});
    ASSERT_NE(soldier, nullptr);
    const int size = PlayerRunData::GetSquadSize();
    // With nothing selected, a tap on an ally selects it; the next tap on a free cell moves it.
    TapCell({1, 3});
    EXPECT_EQ(Game().Planning().selectedUnit.Get(), soldier);
    EXPECT_TRUE(Game().Planning().IsSelectedUnitInPlayerTeam());
    EXPECT_FALSE(Grid().rangeIndicators.empty()) << "its range is shown";
    TapCell({3, 6});
    EXPECT_EQ(soldier->GetGridPos(), (Vector2Int{3, 6}));
    // The old cell must be empty, otherwise the move would have left a copy behind.
    EXPECT_EQ(AllyAt({1, 3}), nullptr);
    EXPECT_EQ(PlayerRunData::GetSquadSize(), size) << "a move costs nothing";
    EXPECT_EQ(Allies().size(), 1u);
}

TEST_F(PlanningTest, TappingAnOccupiedCellSelectsWhatStandsThere) {
    Open();
    PlaceFromSlot(0, {1, 3});
    // A slot is selected first, so the tap on the soldier has to replace one selection with
    // another.
    TapSlot(1);
    TapCell({1, 3});  // taken: the soldier there is selected, the slot's unit stays
    EXPECT_EQ(Game().Planning().selectedUnit.Get(), AllyAt({1, 3}));
    EXPECT_EQ(Slot(1).GetUnitType(), U::SOLDIER);
    EXPECT_EQ(Allies().size(), 1u);
    // A tap never gets this far, because it selects the unit on the cell first; the rule itself is
    // therefore asked directly.
    EXPECT_FALSE(Game().Planning().CanPlaceSelectedUnit({1, 3})) << "asked directly, a taken cell is refused too";
}

TEST_F(PlanningTest, AnEnemyIsOnlyInspectedAndTheNextEmptyTapCancels) {
    Open();
    Unit* enemy = Enemies().front();
    TapCell(enemy->GetGridPos());
    EXPECT_EQ(Game().Planning().selectedUnit.Get(), enemy);
    EXPECT_FALSE(Game().Planning().IsSelectedUnitInPlayerTeam());
    // The overlay marks where a unit may go, so inspecting an enemy must not bring it up.
    EXPECT_FALSE(Grid().HasTileDarkOverlay());
    EXPECT_FALSE(Game().Planning().CanPlaceSelectedUnit({1, 1}));
    // A cell where an ally could stand, so the refusal is due to the enemy selection and not to
    // the place.
    TapCell({1, 1});
    EXPECT_EQ(Game().Planning().selectedUnitType, U::VOID);
    EXPECT_TRUE(Allies().empty());
}

TEST_F(PlanningTest, ABoardUnitTakenBackReturnsItsCostAndItsSlot) {
    Open();
    PlaceFromSlot(2, {2, 2});  // the shotgun
    const int shotgunCost = UnitDescription::GetUnitDescription(U::SHOTGUN).cost;
    ASSERT_EQ(PlayerRunData::GetSquadSize(), shotgunCost);
    TapCell({2, 2});
    // Slot 6 was never filled, so the unit goes to the slot that was tapped and not back to slot
    // 2, where it came from.
    TapSlot(6);  // an empty slot takes the selected board unit back
    RunFor(0.1f);
    EXPECT_EQ(Slot(6).GetUnitType(), U::SHOTGUN);
    EXPECT_TRUE(Allies().empty());
    // The team may still hold references to units that are gone, so either an empty list or one
    // without a living unit will do.
    EXPECT_TRUE(Game().alliedTeam->GetUnits().empty() ||
                std::none_of(Game().alliedTeam->GetUnits().begin(), Game().alliedTeam->GetUnits().end(),
                             [](const engine::Ref<Unit>& u) { return Unit::IsAlive(u); }));
    EXPECT_EQ(PlayerRunData::GetSquadSize(), 0);
    EXPECT_FALSE(Game().CanStartBattle());
}

TEST_F(PlanningTest, ASquadAboveCapacityMayNotStartUntilAUnitGoesBack) {
    // Five places at promotion 0; six soldiers of cost 1 would be one too many.
    engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "1;1;1;1;1;1");
    Open();
    const int cost = UnitDescription::GetUnitDescription(U::SOLDIER).cost;
    const int fits = PlayerRunData::GetMaxSquadSize() / cost;
    int placed = 0;
    for (int i = 0; i < 6; ++i) {
        // Fills row 1 from column 0 to 3 and goes on in row 2: i = 3 gives (3, 1), i = 4 gives (0,
        // 2).
        PlaceFromSlot(static_cast<size_t>(i), {i % 4, i / 4 + 1});
        ++placed;
        // Checked after each placement to catch the exact turning point: with a cost of 1 and a
        // capacity of 5, the fifth soldier may still start and the sixth may not.
        EXPECT_EQ(Game().CanStartBattle(), placed * cost <= PlayerRunData::GetMaxSquadSize()) << placed;
    }
    // Makes sure that the army really went over capacity; if costs or capacity change, the rest
    // would otherwise prove nothing.
    ASSERT_GT(placed, fits);
    Frame();
    EXPECT_FALSE(StartButton()->button->interactable);
    // A tap on the greyed button says why instead of doing nothing.
    TapElement(*StartButton()->button);
    EXPECT_EQ(StartButton()->Refusals(), 1);
    ASSERT_NE(PhaseIndicator::instance, nullptr);
    EXPECT_EQ(PhaseIndicator::instance->GetText(),
              "Too many for the squad: " + std::to_string(placed * cost) + "/" +
                  std::to_string(PlayerRunData::GetMaxSquadSize()));
    EXPECT_TRUE(Game().IsPlanningPhase());
    // Slot 0 was emptied by the first placement, so it can take the soldier from (0, 1) back.
    TapCell({0, 1});
    TapSlot(0);
    RunFor(0.1f);
    EXPECT_EQ(Game().CanStartBattle(), (placed - 1) * cost <= PlayerRunData::GetMaxSquadSize());
}

TEST_F(PlanningTest, TapsOnTheInterfaceNeverReachTheBoard) {
    Open();
    TapSlot(0);
    ASSERT_EQ(Game().Planning().selectedUnitType, U::SOLDIER);
    // Clears earlier messages, so the one looked for must come from the next tap.
    engine::Log::ClearMemory();
    TapSlot(4);  // an empty slot: it moves the selection there, nothing lands on the board
    EXPECT_TRUE(engine::Log::Contains("UI touched: no touch triggered "));
    EXPECT_TRUE(Allies().empty());
}

TEST_F(PlanningTest, TheStartButtonStartsTheBattleOnceAndSavesTheArmyAsPlaced) {
    Open();
    PlaceFromSlot(0, {1, 3});
    PlaceFromSlot(2, {2, 5});
    NextDayButton* start = StartButton();
    ASSERT_NE(start, nullptr);
    // The button needs a frame to notice that the army may now start.
    Frame();
    ASSERT_TRUE(start->button->interactable);
    int startEvents = 0;
    // Counts the start events themselves, since the phase alone would look the same after a double
    // start.
    EventQueueManager::SetObserver([&](const GameEvent& e) {
        if (std::string(e.Name()) == "TriggerBattleStartEvent") ++startEvents;
    });
    start->button->Click();
    start->button->Click();
    Game().NextDay();  // also refused once the battle is under way
    RunFor(1.0f);
    // The observer refers to a local counter, so it has to be removed before the test returns.
    EventQueueManager::SetObserver({});
    EXPECT_FALSE(Game().IsPlanningPhase());
    EXPECT_EQ(startEvents, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerTeam_1"), "1-1-3;2-2-5");
    // The default bar was soldier, soldier, shotgun; slots 0 and 2 were placed, which leaves the
    // soldier in slot 1.
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerUnitSlots::SAVE_KEY), "0;1;0;0;0;0;0;0");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("PlayerTeamRelics_1"));
    EXPECT_FALSE(Game().squadSizeIndicator) << "the squad size display goes when the battle starts";
    ASSERT_NE(GameSpeedManager::instance, nullptr);
}

TEST_F(PlanningTest, TheBattleStartBannerIsGoneBeforeTheFirstTurnPlays) {
    Open();
    PlaceFromSlot(0, {1, 3});
    CanvasGroup* banner = CanvasGroup::On(Game().battleStartText.Get());
    ASSERT_NE(banner, nullptr);
    bool started = false, firstTurnSeen = false;
    // Starts at -1, a value the banner can't have, so a turn that was never seen isn't taken for a
    // hidden banner.
    float shownAtStart = 0, alphaAtFirstTurn = -1;
    EventQueueManager::SetObserver([&](const GameEvent& e) {
        if (std::string(e.Name()) == "TriggerBattleStartEvent") {
            started = true;
        } else if (started && !firstTurnSeen) {
            // The first event after the battle start counts as the first turn, and the banner's
            // alpha is read at that very moment.
            firstTurnSeen = true;
            alphaAtFirstTurn = banner->alpha;
        }
    });
    Game().NextDay();
    // Twenty frames are 0.4 s; the peak is sampled after each one, because the banner is up only
    // briefly.
    for (int i = 0; i < 20 && !firstTurnSeen; ++i) {
        Frame();
        shownAtStart = std::max(shownAtStart, banner->alpha);
    }
    RunFor(3.0f);
    EventQueueManager::SetObserver({});
    ASSERT_TRUE(firstTurnSeen);
    EXPECT_GT(shownAtStart, 0.9f) << "the banner did show";
    EXPECT_EQ(alphaAtFirstTurn, 0.0f) << "it still covered the board when the first turn played";
}

TEST_F(PlanningTest, DuringTheBattleABoardTapOnlyInspectsAndOnlyWhilePaused) {
    Open();
    PlaceFromSlot(0, {1, 3});
    Game().NextDay();
    RunFor(0.6f);
    Unit* soldier = AllyAt({1, 3});
    ASSERT_NE(soldier, nullptr);
    // Asks the soldier for its cell each time, as it may have moved since the battle started.
    TapCell(soldier->GetGridPos());
    EXPECT_EQ(Game().Planning().selectedUnitType, U::VOID) << "running: taps are ignored";
    GameSpeedManager::instance->OnPause();
    TapCell(soldier->GetGridPos());
    EXPECT_EQ(Game().Planning().selectedUnit.Get(), soldier);
    EXPECT_FALSE(Grid().HasTileDarkOverlay()) << "no placement once the battle runs";
    // In planning this tap would take the selected soldier back into the bar; here both the slot
    // and the board must stay as they are.
    TapSlot(5);  // the bar only shows what waits once the battle runs
    EXPECT_TRUE(Slot(5).IsEmpty());
    EXPECT_EQ(AllyAt(soldier->GetGridPos()), soldier);
    TapCell({0, 7});
    EXPECT_EQ(Game().Planning().selectedUnitType, U::VOID);
    EXPECT_EQ(AllyAt({0, 7}), nullptr);
    GameSpeedManager::instance->OnPlay();
}

TEST_F(PlanningTest, ARestoredArmySkipsWhatCannotStandAndLosesNothing) {
    engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "2;0;0;0");
    // A good soldier; an unknown type; a cell off the board; a cell outside the columns; a taken cell; a
    // second good one.
    engine::PlayerPrefs::SetString("PlayerTeam_1", "1-0-1;99-1-1;1-0-9;20-6-2;2-0-1;1-3-7");
    // The second entry wants a cell already taken and the third lies off the board, so (12, 2) and
    // (13, 4) are left, one enemy on each.
    engine::PlayerPrefs::SetString("PlayerTeam_-1", "1-12-2;1-12-2;1-13-30;1-13-4");
    Open();
    EXPECT_NE(AllyAt({0, 1}), nullptr);
    EXPECT_NE(AllyAt({3, 7}), nullptr);
    EXPECT_EQ(Allies().size(), 2u);
    // Back in the bar, after what was there: the shotgun, then the ones that could not stand (the unknown
    // type is no unit at all): the minigun, the shotgun from the taken cell, the soldier from off the board.
    std::vector<U> bar;
    for (auto& s : Slots().unitSlots) bar.push_back(s->GetUnitType());
    EXPECT_EQ(bar, (std::vector<U>{U::SHOTGUN, U::MINIGUN, U::SHOTGUN, U::SOLDIER, U::VOID, U::VOID, U::VOID, U::VOID}));
    // Two soldiers stand, and the units sent back to the bar add nothing.
    EXPECT_EQ(PlayerRunData::GetSquadSize(), 2 * UnitDescription::GetUnitDescription(U::SOLDIER).cost);
    // Enemies: one per free cell on the board.
    EXPECT_EQ(Enemies().size(), 2u);
    EXPECT_FALSE(engine::Log::Contains("Enemy spawn fallback!!"));
}

TEST_F(PlanningTest, PreBattleHighlightsPlayOnceAtTheStartOfPlanning) {
    engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "1;2");
    engine::PlayerPrefs::SetString("PlayerTeamRelics_1", "9;1");
    engine::PlayerPrefs::SetString("PlayerTeam_1", "1-2-2");
    auto& queue = PreBattleQueue::GetInstance();
    // The queue is a single shared instance, so events left by another test must go first.
    queue.Reset();
    // Type 2 is the shotgun, which the bar above holds in slot 1; that is the slot expected to
    // pulse.
    queue.QueueEvent(PreBattleEvent::EventType::NEW_UNIT, {{"unitType", 2}});
    queue.QueueEvent(PreBattleEvent::EventType::NEW_RELIC, {{"relicId", 9}});
    queue.QueueEvent(PreBattleEvent::EventType::NEW_RELIC, {{"relicId", 1}});
    queue.QueueEvent(PreBattleEvent::EventType::UPGRADE_UNIT_MAP, {{"unitType", 1}, {"xOffset", 2}, {"yOffset", 2}});
    // A settled Open would run for 1.6 s and pass the moment under test. Unsettled it runs one
    // frame, so the checks fall at about 1.42 s and 1.62 s, on either side of 1.5 s.
    Open(false);
    RunFor(1.4f);
    EXPECT_EQ(queue.Count(), 4u) << "nothing before 1.5 s";
    EXPECT_EQ(Slot(1).GetPulseCount(), 0);
    RunFor(0.2f);
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_EQ(Slot(1).GetPulseCount(), 1) << "the shotgun's slot";
    EXPECT_EQ(Slot(0).GetPulseCount(), 0);
    ASSERT_NE(RelicList::instance, nullptr);
    int pulsed = 0;
    for (size_t i = 0; i < RelicList::instance->IconCount(); ++i) {
        RelicIcon* icon = RelicList::instance->GetIcon(i);
        auto* an = icon ? icon->gameObject()->GetComponent<engine::Animator>() : nullptr;
        // Counts triggers fired so far, so a pulse is found even if its animation is already over.
        if (an && an->TriggerCount(RelicIcon::PULSE_TRIGGER) > 0) ++pulsed;
    }
    EXPECT_EQ(pulsed, 2) << "both relics chosen since the last battle";
    RunFor(2.0f);
    EXPECT_EQ(Slot(1).GetPulseCount(), 1) << "shown once";
}

TEST_F(PlanningTest, TheRosterUpgradeAnnouncesItselfToTheNextBattle) {
    PreBattleQueue::GetInstance().Reset();
    engine::PlayerPrefs::SetString("PlayerTeam_1", "1-2-2;2-1-5");
    Open();
    Game().UpgradeUnit(U::SHOTGUN, U::RIOTSHIELD);
    // The upgraded unit changes its type from 2 to 5 and keeps its cell; the soldier's entry isn't
    // touched.
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerTeam_1"), "1-2-2;5-1-5");
    ASSERT_EQ(PreBattleQueue::GetInstance().Count(), 1u);
    auto evt = PreBattleQueue::GetInstance().ShiftEvent();
    ASSERT_TRUE(evt);
    EXPECT_EQ(evt->eventType, PreBattleEvent::EventType::UPGRADE_UNIT_MAP);
    // The offsets are the column and row of the upgraded unit, taken from its saved entry 2-1-5.
    EXPECT_EQ(evt->data["xOffset"], 1);
    EXPECT_EQ(evt->data["yOffset"], 5);
}

}  // namespace

namespace {

// Taps on the board forgive a thumb: they reach the nearest cell that can take the action within half a cell.
class ForgivingTapTest : public PlanningTest {
protected:
    // Takes a point in cells, measured from the centre of cell (0, 0): x = 3.5 is the border
    // between columns 3 and 4.
    engine::Vector2 ScreenAt(float x, float y) {
        engine::Vector3 origin = Grid().CellToWorld({0, 0});
        return engine::Camera::main().WorldToScreenPoint({origin.x + x, origin.y + y, 0});
    }
    // Looks at the whole hierarchy, so a marker under a hidden parent counts as not shown.
    bool TargetShown() {
        auto* marker = Grid().selectedTileIndicator.Get();
        return marker && marker->activeInHierarchy();
    }
};

TEST_F(ForgivingTapTest, ATapAThirdOfACellPastThePlacementColumnsPlacesOnTheirEdge) {
    Open();
    ASSERT_EQ(Game().Planning().GetUnitPlacementWidth(), 4);
    TapSlot(0);
    TapScreen(ScreenAt(3.5f + 0.33f, 2.0f));  // in column 4, a third of a cell past column 3
    EXPECT_NE(AllyAt({3, 2}), nullptr);
    EXPECT_TRUE(Slot(0).IsEmpty());
}

TEST_F(ForgivingTapTest, ATapBetweenTwoUnitsPicksTheNearer) {
    Open();
    PlaceFromSlot(0, {1, 3});
    PlaceFromSlot(1, {2, 4});
    // In the empty cell (1, 4), near its corner: (2, 4) is 0.72 away, (1, 3) 0.78.
    TapScreen(ScreenAt(1.35f, 3.7f));
    EXPECT_EQ(Game().Planning().selectedUnit.Get(), AllyAt({2, 4}));
    Game().Planning().ClearUnitSelection();  // a chosen unit would move to the empty cell instead
    // From (1.3, 3.6) the soldier on (1, 3) is 0.67 away and the one on (2, 4) 0.81, so the choice
    // flips.
    TapScreen(ScreenAt(1.3f, 3.6f));         // now (1, 3) is the nearer
    EXPECT_EQ(Game().Planning().selectedUnit.Get(), AllyAt({1, 3}));
}

TEST_F(ForgivingTapTest, APlacementShowsWhereItLandsWhileTheFingerIsDownAndLandsOnRelease) {
    Open();
    TapSlot(0);
    // Press, move and release are fed one by one with a frame between them, because TapScreen
    // would release at once.
    engine::Input::FeedPointerDown(ScreenAt(1.0f, 5.0f));
    Frame();
    EXPECT_TRUE(Game().Planning().IsPlacementPending());
    EXPECT_TRUE(TargetShown());
    EXPECT_EQ(AllyAt({1, 5}), nullptr) << "nothing lands before the finger lifts";
    engine::Input::FeedPointerMove(ScreenAt(2.0f, 6.0f));  // slides to another cell
    Frame();
    // The marker has left column 1 and follows the finger to column 2.
    EXPECT_EQ(Grid().selectedTileIndicator->transform().position().x, Grid().CellToWorld({2, 6}).x);
    engine::Input::FeedPointerUp(ScreenAt(2.0f, 6.0f));
    Frame();
    EXPECT_FALSE(Game().Planning().IsPlacementPending());
    EXPECT_NE(AllyAt({2, 6}), nullptr);
    // The cell first touched stays empty: what counts is where the finger lifts.
    EXPECT_EQ(AllyAt({1, 5}), nullptr);
}

}  // namespace

namespace {

TEST_F(PlanningTest, TheRelicRowOpensAsAPanelOfLargeIconsAndClosesAgain) {
    engine::PlayerPrefs::SetString("PlayerTeamRelics_1", "47");
    Open();
    RelicList* relics = RelicList::instance;
    ASSERT_NE(relics, nullptr);
    engine::UIButton* row = nullptr;
    engine::World::Get().ForEach([&](engine::GameObject& o) {
        if (o.name == "RelicBarButton") row = o.GetComponent<engine::UIButton>();
    });
    ASSERT_NE(row, nullptr);
    // The same icon is tapped twice below, first in the small row and then in the open panel.
    RelicIcon* first = relics->GetIcon(0);
    ASSERT_TRUE(first && first->relic);
    TapElement(*first->gameObject()->GetComponent<engine::UIButton>());
    EXPECT_FALSE(relics->HasSelection()) << "the small row is one target: its icons take no taps";
    EXPECT_TRUE(relics->IsExpanded()) << "the tap opened the panel";

    // In the open panel the icon is a target of its own, so this tap selects the relic.
    TapElement(*first->gameObject()->GetComponent<engine::UIButton>());
    EXPECT_TRUE(relics->HasSelection());
    // The 0.01 allows for rounding when the canvas rectangle is computed.
    EXPECT_GE(first->gameObject()->GetComponent<engine::UIButton>()->CanvasRect().w + 0.01f, 122.0f);
    EXPECT_FALSE(DescriptionText::instance->GetText().empty());

    // The row's own button works both ways: it also closes the panel, which drops the selection.
    TapElement(*row);
    EXPECT_FALSE(relics->IsExpanded());
    EXPECT_FALSE(relics->HasSelection());
    EXPECT_TRUE(DescriptionText::instance->GetText().empty()) << "closing takes the relic's text away";
}

}  // namespace

namespace {

TEST_F(PlanningTest, AFullBarStillTakesAUnitBackByTradingPlacesSoAnArmyOverCapacityCanFight) {
    // Upgrades made the placed army too dear, and every slot of the bar is taken.
    engine::PlayerPrefs::SetString(PlayerUnitSlots::SAVE_KEY, "1;1;1;1;1;1;1;1");
    engine::PlayerPrefs::SetString("PlayerTeam_1", "14-1-1;14-1-3;14-1-5");  // three machine gunners
    Open();
    const int max = PlayerRunData::GetMaxSquadSize();
    const int gunner = UnitDescription::GetUnitDescription(U::MACHINEGUN).cost;
    const int soldier = UnitDescription::GetUnitDescription(U::SOLDIER).cost;
    // The trades can bring the army under capacity only if a gunner costs more than a soldier.
    ASSERT_GT(gunner, soldier);
    ASSERT_EQ(Allies().size(), 3u);
    ASSERT_GT(PlayerRunData::GetSquadSize(), max) << "over capacity to begin with";
    ASSERT_TRUE(Slots().GetFirstEmptySlot() == nullptr) << "the bar is full";
    // The expected size is kept separately from the game's own count, so the two can be compared
    // after each trade.
    int size = PlayerRunData::GetSquadSize();
    int trades = 0;
    // Trade gunners for soldiers until the army fits.
    for (Vector2Int cell : {Vector2Int{1, 1}, Vector2Int{1, 3}, Vector2Int{1, 5}}) {
        // Stops as soon as the army fits, so the number of trades follows from the costs and the
        // capacity.
        if (size <= max) break;
        TapCell(cell);
        ASSERT_EQ(Game().Planning().selectedUnit.Get(), AllyAt(cell));
        // Each trade uses the next slot, because the one before now holds a gunner.
        TapSlot(static_cast<size_t>(trades));
        RunFor(0.6f);
        ++trades;
        // One gunner leaves the board and one soldier enters it, so the size falls by the
        // difference of their costs.
        size -= gunner - soldier;
        EXPECT_EQ(PlayerRunData::GetSquadSize(), size);
        ASSERT_NE(AllyAt(cell), nullptr);
        EXPECT_EQ(AllyAt(cell)->GetUnitType(), U::SOLDIER) << "the slot's soldier took the gunner's place";
        EXPECT_EQ(Slot(static_cast<size_t>(trades - 1)).GetUnitType(), U::MACHINEGUN);
    }
    EXPECT_EQ(Allies().size(), 3u);
    EXPECT_GT(trades, 0);
    EXPECT_TRUE(Game().CanStartBattle());
}

}  // namespace
