#include "battle/PlayerTeam.h"

#include <algorithm>

#include "battle/Unit.h"

bool PlayerTeam::HasRelic(Relic::ID id) const { return std::find(relics.begin(), relics.end(), id) != relics.end(); }

void PlayerTeam::AddRelic(Relic::ID id) { relics.push_back(id); }

void PlayerTeam::AddUnit(Unit* unit) {
    if (unit) units.emplace_back(unit);
}

void PlayerTeam::RemoveUnit(const Unit* unit) {
    units.erase(std::remove_if(units.begin(), units.end(), [unit](const engine::Ref<Unit>& u) { return u.Get() == unit; }),
                units.end());
}

bool PlayerTeam::HasLost() const {
    if (health <= 0) return true;
    return std::none_of(units.begin(), units.end(), [](const engine::Ref<Unit>& u) { return Unit::IsAlive(u); });
}

void PlayerTeam::OnUnitPlacementChanged() {
    // Walk a copy: a unit's re-evaluation never changes the roster, but a gone unit must not be followed.
    auto roster = units;
    for (auto& u : roster)
        if (u) u->OnUnitPlacementChanged();
}
