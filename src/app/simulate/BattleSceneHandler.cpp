#include "app/simulate/BattleSceneHandler.h"

#include <optional>

#include "app/simulate/SimRun.h"
#include "battle/BattleRun.h"
#include "battle/GameManager.h"
#include "battle/GridManager.h"
#include "battle/Unit.h"
#include "battle/UnitDescription.h"
#include "campaign/PlayerUnitSlots.h"
#include "campaign/SceneMaster.h"
#include "campaign/UnitSlot.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "presentation/dialogue/DialogueManager.h"
#include "presentation/hud/BattleWonOverlay.h"
#include "presentation/hud/NextDayButton.h"

namespace {

using Units = UnitDescription::units;

bool Shown(const engine::Ref<engine::GameObject>& overlay) { return overlay && overlay->activeSelf(); }

NextDayButton* FindStartButton() {
    NextDayButton* found = nullptr;
    engine::World::Get().ForEach([&](engine::GameObject& o) {
        if (!found) found = o.GetComponent<NextDayButton>();
    });
    return found;
}

UnitSlot* FirstEmptySlot() {
    if (!PlayerUnitSlots::instance) return nullptr;
    for (auto& ref : PlayerUnitSlots::instance->unitSlots)
        if (UnitSlot* slot = ref.Get(); slot && slot->IsEmpty()) return slot;
    return nullptr;
}

}  // namespace

int BattleSceneHandler::TrimToCapacity(GameManager& game) {
    GridManager* grid = game.Board();
    if (!grid) return 0;
    PlanningPhase& planning = game.Planning();
    BattleRun& run = game.Run();
    int removed = 0;
    while (run.GetSquadSize() > run.GetMaxSquadSize()) {
        // The last in filling order goes back first: the rearmost column, its last row.
        Unit* last = nullptr;
        for (auto& u : grid->GetGridUnits()) {
            if (Unit::IsGone(u) || u->team != Unit::TEAM_ALLY) continue;
            const Vector2Int at = u->GetGridPos();
            if (!last) {
                last = u.Get();
                continue;
            }
            const Vector2Int best = last->GetGridPos();
            if (at.x < best.x || (at.x == best.x && at.y > best.y)) last = u.Get();
        }
        if (!last) break;
        UnitSlot* free = FirstEmptySlot();
        if (!free) {
            // A full bar: the unit trades places with the cheapest waiting unit that costs less.
            const UnitDescription* own = UnitDescription::FindUnitDescription(last->GetUnitType());
            int cheapest = own ? own->cost : 0;
            if (PlayerUnitSlots* bar = PlayerUnitSlots::instance)
                for (auto& ref : bar->unitSlots) {
                    UnitSlot* slot = ref.Get();
                    const UnitDescription* d = slot ? UnitDescription::FindUnitDescription(slot->GetUnitType()) : nullptr;
                    if (d && d->cost < cheapest) {
                        cheapest = d->cost;
                        free = slot;
                    }
                }
        }
        if (!free) break;
        // As a tap on the unit, then on a slot of the bar (empty, or to trade).
        planning.SelectUnit(last->GetUnitType(), last);
        const int before = run.GetSquadSize();
        free->OnClick();
        if (run.GetSquadSize() == before) {  // refused: leave it as it stands
            planning.ClearUnitSelection();
            break;
        }
        ++removed;
    }
    return removed;
}

int BattleSceneHandler::FillPlacementColumns(GameManager& game) {
    PlayerUnitSlots* bar = PlayerUnitSlots::instance;
    if (!bar) return 0;
    PlanningPhase& planning = game.Planning();
    BattleRun& run = game.Run();
    const int width = planning.GetUnitPlacementWidth();
    int placed = 0;
    for (auto& ref : bar->unitSlots) {
        UnitSlot* slot = ref.Get();
        if (!slot) continue;
        const Units type = slot->GetUnitType();
        const UnitDescription* description = UnitDescription::FindUnitDescription(type);
        if (type == Units::VOID || !description) continue;
        // A unit the squad cannot afford stays in the bar; a cheaper one further right may still fit.
        if (run.GetSquadSize() + description->cost > run.GetMaxSquadSize()) continue;
        // As a tap on the slot, then on the cell.
        slot->OnClick();
        if (planning.GetSelectedUnitSlot() != slot) continue;
        std::optional<Vector2Int> cell;
        // The front column is the one nearest the enemy.
        for (int x = width - 1; x >= 0 && !cell; --x)
            for (int y = 0; y < GridManager::GRID_HEIGHT && !cell; ++y)
                if (planning.CanPlaceSelectedUnit({x, y})) cell = Vector2Int{x, y};
        if (!cell) {
            planning.ClearUnitSelection();
            break;  // the columns are full
        }
        planning.PlaceSelectedUnit(*cell);
        // A unit the board cannot make stays in its slot.
        if (slot->GetUnitType() == Units::VOID) ++placed;
    }
    return placed;
}

void BattleSceneHandler::Step(SimRun& run, float sinceOpened) {
    now_ = sinceOpened;
    GameManager* game = GameManager::instance;
    if (!game || sinceOpened < SETTLE_SECONDS) return;
    // A dialogue waits for a tap: the first finishes the typing, the next goes on.
    if (DialogueManager* dialogue = DialogueManager::instance; dialogue && dialogue->IsOpen()) {
        dialogue->Next();
        run.NoteProgress();
        return;
    }
    if (WatchOutcome(run, *game)) return;
    if (game->IsPlanningPhase()) {
        StartBattle(run, *game);
        return;
    }
    if (game->turnCount != lastTurn_) {
        lastTurn_ = game->turnCount;
        run.NoteProgress();
    }
}

void BattleSceneHandler::StartBattle(SimRun& run, GameManager& game) {
    if (!placed_) {
        placed_ = true;
        placedAt_ = now_;
        // An upgrade can leave yesterday's army over the capacity: units go back to the bar first.
        TrimToCapacity(game);
        FillPlacementColumns(game);
        run.NoteProgress();
        const BattleRun& army = game.Run();
        if (army.GetSquadSize() > army.GetMaxSquadSize())
            run.SetBlocker("the army costs " + std::to_string(army.GetSquadSize()) + " of a squad capacity of " +
                           std::to_string(army.GetMaxSquadSize()) + " and the slot bar has no room to take units back");
        else if (army.GetSquadSize() <= 0)
            run.SetBlocker("no unit to place");
        return;
    }
    if (started_ || now_ - placedAt_ < PLACEMENT_WAIT) return;
    if (!startButton_) startButton_ = FindStartButton();
    NextDayButton* start = startButton_.Get();
    if (!start || !start->button) return;
    // Usable only while the squad may fight; a squad that cannot leaves the run stuck, as it would a player.
    if (!start->button->interactable) return;
    start->button->Click();
    started_ = start->HasStarted();
    if (started_) run.NoteProgress();
}

bool BattleSceneHandler::WatchOutcome(SimRun& run, GameManager& game) {
    if (Shown(game.battleLostOverlay)) {
        // The defeat deleted the run; its record was taken just before.
        SimRun::Figures f;
        f.day = game.lastStatistics.taken ? game.lastStatistics.day : game.Run().GetDay();
        f.money = game.lastStatistics.taken ? game.lastStatistics.money : 0;
        f.health = 0;
        run.Finish(SimRun::Outcome::Lost, f);
        return true;
    }
    // The last battle won may leave the scene straight away (for the victory screen or the menu), where the
    // run is wiped: a defeat would have shown its overlay first.
    SceneMaster* scenes = SceneMaster::instance;
    if (game.hasBattleEnded && game.IsLastDay() && scenes && scenes->IsChangingScene()) {
        run.Finish(SimRun::Outcome::Won, SimRun::WonFigures());
        return true;
    }
    if (Shown(game.battleWonOverlay)) {
        if (game.IsLastDay()) {
            run.Finish(SimRun::Outcome::Won, SimRun::WonFigures());
            return true;
        }
        TakeReward(run, game);
        return true;
    }
    return false;
}

void BattleSceneHandler::TakeReward(SimRun& run, GameManager& game) {
    if (rewardTaken_) return;
    auto* overlay = game.battleWonOverlay->GetComponent<BattleWonOverlay>();
    if (!overlay) return;
    if (rewardShownAt_ < 0) {
        rewardShownAt_ = now_;
        run.NoteProgress();
    }
    if (now_ - rewardShownAt_ < REWARD_WAIT) return;
    if (!overlay->generatedRewards.empty()) overlay->PickFirstReward();
    if (auto* confirm = overlay->confirmButton.Get()) confirm->Click();
    rewardTaken_ = overlay->HasContinued();
    if (rewardTaken_) run.NoteProgress();
}
