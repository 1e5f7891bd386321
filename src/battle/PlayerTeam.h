#pragma once
#include <vector>

#include "battle/GameIds.h"
#include "battle/UnitDescription.h"
#include "battle/UnitPosition.h"
#include "platform/Object.h"

class Unit;

// One side of a battle: its id (1 allies, -1 enemies), its relics and its roster of units. The roster holds
// handles, not the units: the board owns them, and a unit whose object the death and destroy events have
// already removed stays listed, counts as dead and is never touched.
class PlayerTeam {
public:
    static constexpr int TEAM_ALLY = 1;
    static constexpr int TEAM_ENEMY = -1;
    static constexpr int BASE_HEALTH = 1;

    explicit PlayerTeam(int teamId_) : teamId(teamId_) {}

    int teamId;
    int health = BASE_HEALTH;  // nothing in a battle lowers it; a side loses when all its units are dead
    std::vector<engine::Ref<Unit>> units;
    std::vector<RelicId> relics;  // catalogue ids, each once

    int GetTeamId() const { return teamId; }
    bool HasRelic(RelicId id) const;
    // Nothing when the side has it already or the catalogue has no such relic.
    void AddRelic(RelicId id);
    const std::vector<RelicId>& GetRelics() const { return relics; }
    void AddUnit(Unit* unit);
    void RemoveUnit(const Unit* unit);
    std::vector<engine::Ref<Unit>>& GetUnits() { return units; }
    // Health at 0 or less, or every unit of the roster dead (an empty roster counts; gone units are dead).
    bool HasLost() const;
    int GetHealth() const { return health; }
    void Damage(int amount) { health -= amount; }
    void Heal(int amount);
    // Every live unit of the roster re-evaluates its formation effects, in roster order.
    void OnUnitPlacementChanged();

    // The live units as values (type and current cell), in roster order; units whose object is gone are left
    // out. What the battle hands to the save.
    std::vector<UnitPosition> GetRoster() const;
    // Replaces the relics with these (unknown ids skipped, each relic once).
    void SetRelics(const std::vector<RelicId>& ids);
};
