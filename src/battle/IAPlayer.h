#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleRun.h"
#include "battle/SquadFile.h"
#include "battle/UnitDescription.h"
#include "battle/Vector2Int.h"

class GridManager;
class PlayerTeam;

// The enemy side's formation builder: loads the squad catalogues, picks a squad suited to the day and places
// it from the anchor cell on the enemy's edge of the board.
//
// Errors: a bad squad file (see SquadFile) makes the constructor throw std::runtime_error naming the file and
// the squad; so does asking for a squad on a day no squad covers.
class IAPlayer {
public:
    GridManager* gridManager = nullptr;
    PlayerTeam* team = nullptr;
    std::vector<EnemySquad> fullSquads;
    EnemySquad samuraiSquad;
    EnemySquad spiderMechSquad;
    EnemySquad prototypeMechSquad;
    int difficulty = 1;
    int finalBoss = BattleRun::BOSS_MECH_PROTOTYPE;  // the run's final boss
    // Which types the battle can field: only those whose behaviour exists. Tests replace it.
    std::function<bool(UnitDescription::units)> canSpawn;

    // For the run's day and final boss (the BattleRun's figures).
    IAPlayer(PlayerTeam* team, GridManager* gridManager, int day, int boss);

    void InitializeEnemySquads();
    static std::vector<EnemySquad> GetEnemySquadsFromJson(const std::string& path);

    // The squads eligible on a day, in file order.
    std::vector<const EnemySquad*> GetEligibleSquads(int day) const;
    EnemySquad PickEnemySquad() const;         // for `difficulty`
    EnemySquad PickEnemySquad(int day) const;  // the map lays out days ahead of the current one
    const EnemySquad& GetSamuraiSquad() const { return samuraiSquad; }
    // By the run's final boss: the spider mech, or the mech prototype.
    const EnemySquad& GetFinalBossSquad() const;

    void SpawnEnemyFormation();
    void SpawnSquad(const EnemySquad& squad, Vector2Int basePosition);
    // False when the cell is off the board or taken, or the type cannot be fielded (with a log line).
    bool TrySpawnEnemy(UnitDescription::units type, Vector2Int cell);
};
