#pragma once
#include <vector>

#include "effects/Relic.h"
#include "platform/Object.h"

class Unit;

// One side of a battle: its id (1 allies, -1 enemies), its relics and its roster of units.
class PlayerTeam {
public:
    explicit PlayerTeam(int teamId_) : teamId(teamId_) {}

    int teamId;
    int health = 1;  // nothing in a battle lowers it; a side loses when all its units are dead
    std::vector<engine::Ref<Unit>> units;
    std::vector<Relic::ID> relics;

    int GetTeamId() const { return teamId; }
    bool HasRelic(Relic::ID id) const;
    void AddRelic(Relic::ID id);
    void AddUnit(Unit* unit);
    void RemoveUnit(const Unit* unit);
    std::vector<engine::Ref<Unit>>& GetUnits() { return units; }
    // Health at 0 or less, or every unit of the roster dead (an empty roster counts; gone units are dead).
    bool HasLost() const;
    void OnUnitPlacementChanged();
};
