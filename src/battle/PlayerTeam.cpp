#include "battle/PlayerTeam.h"

#include <algorithm>

#include "battle/Unit.h"
#include "campaign/PlayerTeamSave.h"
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

std::string PlayerTeam::GetFileName(int id) { return PlayerTeamSave::GetFileName(id); }
std::string PlayerTeam::GetRelicFileName(int id) { return PlayerTeamSave::GetRelicFileName(id); }
void PlayerTeam::SaveToFile() const { PlayerTeamSave::SaveToFile(*this); }
std::vector<UnitPosition> PlayerTeam::LoadFromFile(std::vector<UnitDescription::units>* offBoard) const {
    return PlayerTeamSave::LoadFromFile(teamId, offBoard);
}
void PlayerTeam::LoadRelicsFromFile() { PlayerTeamSave::LoadRelicsFromFile(*this); }
void PlayerTeam::SaveRelicsToFile() const { PlayerTeamSave::SaveRelicsToFile(*this); }
bool PlayerTeam::HasUnitTypeInArmy(UnitDescription::units type) const {
    return PlayerTeamSave::HasUnitTypeInArmy(teamId, type);
}
std::map<UnitDescription::units, int> PlayerTeam::GetArmyRecap() const { return PlayerTeamSave::GetArmyRecap(teamId); }
bool PlayerTeam::TryUpgradeUnit(UnitDescription::units oldType, UnitDescription::units newType) const {
    return PlayerTeamSave::TryUpgradeUnit(teamId, oldType, newType);
}
bool PlayerTeam::HasSaveFile() const { return PlayerTeamSave::HasSaveFile(teamId); }
bool PlayerTeam::HasRelicSaveFile() const { return PlayerTeamSave::HasRelicSaveFile(teamId); }
void PlayerTeam::DeleteSaveFile() const { PlayerTeamSave::DeleteSaveFile(teamId); }
