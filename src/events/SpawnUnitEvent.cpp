/*
 * Shows the ascend animation on the target cell at once and makes the unit only when the time is
 * up. The unit goes onto the board first, then into its team's roster, and then gets
 * OnBattleStart. The event ends even when there is no board or AddUnit returns null.
 */
#include "events/SpawnUnitEvent.h"

#include "battle/BattleContext.h"
#include "battle/GridManager.h"
#include "battle/PlayerTeam.h"
#include "battle/Unit.h"
#include "events/AnimationVFXFactory.h"
#include "events/EventUtil.h"

SpawnUnitEvent::SpawnUnitEvent(UnitDescription::units unitType_, int teamId_, Vector2Int position_)
    : unitType(unitType_), teamId(teamId_), position(position_) {}

void SpawnUnitEvent::Start() {
    MarkStarted();
    AnimationVFXFactory::GetInstance().Create(AnimationVFXFactory::ASCEND, eventutil::CellToWorld(position));
}

void SpawnUnitEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (!eventutil::Reached(lifeTime, EVENT_DURATION)) return;
    BattleContext* battle = Context();
    // Falls back to the global board when there is no context or it has no board; without a
    // context the roster step is skipped too.
    GridManager* board = battle && battle->Board() ? battle->Board() : GridManager::instance;
    if (board) {
        // The new unit's start step (full health) runs before the next fixed step, so before its first turn.
        if (Unit* u = board->AddUnit(unitType, teamId, position)) {
            spawned = u;
            if (battle)
                if (PlayerTeam* side = battle->GetPlayerTeamFromId(teamId)) side->AddUnit(u);
            u->OnBattleStart();
        }
    }
    End();
}

void SpawnUnitEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    out["unit"] = {{"type", std::string(UnitDescription::GetTypeName(unitType))}, {"team", teamId}};
    out["cell"] = {{"x", position.x}, {"y", position.y}};
    out["animation"] = AnimationVFXFactory::ASCEND;
}
