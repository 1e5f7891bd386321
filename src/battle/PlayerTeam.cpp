#include "battle/PlayerTeam.h"

#include <algorithm>

#include "battle/Unit.h"
#include "effects/Relic.h"

bool PlayerTeam::HasRelic(Relic::ID id) const { return std::find(relics.begin(), relics.end(), id) != relics.end(); }

void PlayerTeam::AddRelic(Relic::ID id) {
    if (HasRelic(id) || !Relic::GetRelic(id)) return;
    relics.push_back(id);
}

void PlayerTeam::AddUnit(Unit* unit) {
    if (unit) units.emplace_back(unit);
}

void PlayerTeam::RemoveUnit(const Unit* unit) {
    // Compares raw addresses only: an entry whose object is gone is dropped too, never followed.
    units.erase(std::remove_if(units.begin(), units.end(),
                               [unit](const engine::Ref<Unit>& u) { return !u || u.Raw() == unit; }),
                units.end());
}

bool PlayerTeam::HasLost() const {
    if (health <= 0) return true;
    return std::none_of(units.begin(), units.end(), [](const engine::Ref<Unit>& u) { return Unit::IsAlive(u); });
}

void PlayerTeam::Heal(int amount) { health = std::min(BASE_HEALTH, health + amount); }

void PlayerTeam::OnUnitPlacementChanged() {
    // Walk a copy: a unit's re-evaluation never changes the roster, but a gone unit must not be followed.
    auto roster = units;
    for (auto& u : roster)
        if (!Unit::IsGone(u)) u->OnUnitPlacementChanged();
}

std::vector<UnitPosition> PlayerTeam::GetRoster() const {
    std::vector<UnitPosition> roster;
    roster.reserve(units.size());
    for (const auto& ref : units) {
        if (Unit::IsGone(ref)) continue;
        Vector2Int cell = ref->GetGridPos();
        roster.emplace_back(ref->GetUnitType(), cell.x, cell.y);
    }
    return roster;
}

void PlayerTeam::SetRelics(const std::vector<Relic::ID>& ids) {
    relics.clear();
    for (Relic::ID id : ids) AddRelic(id);
}
