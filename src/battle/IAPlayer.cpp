/*
 * Picks an enemy squad at random among those eligible for a day and puts its units on the board.
 * The constructor loads the catalogues first, so later picks filter what is already in memory. A
 * spawn turns unit offsets into cells from a base position and tries them one by one, handing the
 * units made to the enemy team.
 */
#include "battle/IAPlayer.h"

#include <stdexcept>

#include "battle/GridManager.h"
#include "battle/PlayerTeam.h"
#include "battle/Unit.h"
#include "behaviours/UnitTemplates.h"
#include "platform/Log.h"
#include "platform/Random.h"

IAPlayer::IAPlayer(PlayerTeam* team_, GridManager* gridManager_, int day, int boss)
    : gridManager(gridManager_), team(team_), difficulty(day), finalBoss(boss) {
    // Consulted at spawn time, not during loading, so replacing it after construction still
    // affects the next spawn.
    canSpawn = [](UnitDescription::units type) { return HasBehaviour(type); };
    InitializeEnemySquads();
}

void IAPlayer::InitializeEnemySquads() {
    fullSquads = GetEnemySquadsFromJson(SquadFile::FULL_SQUADS);
    SquadFile::CheckDayCoverage(fullSquads, SquadFile::FULL_SQUADS);
    samuraiSquad = SquadFile::LoadFirst(SquadFile::SAMURAI_SQUAD);
    spiderMechSquad = SquadFile::LoadFirst(SquadFile::SPIDER_MECH_SQUAD);
    prototypeMechSquad = SquadFile::LoadFirst(SquadFile::MECH_PROTOTYPE_SQUAD);
}

std::vector<EnemySquad> IAPlayer::GetEnemySquadsFromJson(const std::string& path) { return SquadFile::Load(path); }

std::vector<const EnemySquad*> IAPlayer::GetEligibleSquads(int day) const {
    std::vector<const EnemySquad*> eligible;
    // The pointers refer to elements of fullSquads, so they go stale once that vector is reloaded
    // or resized.
    for (const auto& s : fullSquads)
        if (s.IsEligible(day)) eligible.push_back(&s);
    return eligible;
}

EnemySquad IAPlayer::PickEnemySquad() const { return PickEnemySquad(difficulty); }

EnemySquad IAPlayer::PickEnemySquad(int day) const {
    auto eligible = GetEligibleSquads(day);
    engine::Log::Info("Picking squads for difficulty " + std::to_string(day) + "...");
    engine::Log::Info(std::to_string(eligible.size()) + " squads!");
    if (eligible.empty())
        throw std::runtime_error(std::string(SquadFile::FULL_SQUADS) + ": no squad is eligible on day " +
                                 std::to_string(day));
    // Returned by value, so the caller's squad outlives a reload of fullSquads.
    return *eligible[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(eligible.size())))];
}

const EnemySquad& IAPlayer::GetFinalBossSquad() const {
    return finalBoss == BattleRun::BOSS_MECH_PROTOTYPE ? prototypeMechSquad : spiderMechSquad;
}

void IAPlayer::SpawnEnemyFormation() { SpawnSquad(PickEnemySquad(), SquadFile::Anchor()); }

void IAPlayer::SpawnSquad(const EnemySquad& squad, Vector2Int basePosition) {
    // A refused unit is left out and the rest are still tried. With base (6, 2) and offset (1, -1)
    // the unit is tried at (7, 1).
    for (const auto& u : squad.units) TrySpawnEnemy(u.type, basePosition + Vector2Int{u.xOffset, u.yOffset});
}

bool IAPlayer::TrySpawnEnemy(UnitDescription::units type, Vector2Int cell) {
    if (!gridManager || !GridManager::InGrid(cell)) return false;
    if (gridManager->GetObjectAt(cell)) return false;
    if (canSpawn && !canSpawn(type)) {
        engine::Log::Warning(std::string("Enemy ") + std::string(UnitDescription::GetTypeName(type)) +
                             " skipped: no behaviour for this type yet");
        return false;
    }
    Unit* unit = gridManager->AddUnit(type, Unit::TEAM_ENEMY, cell);
    if (!unit) return false;
    // Without a team the unit still stands on the grid and the call succeeds.
    if (team) team->AddUnit(unit);
    return true;
}
