#include "effects/relics/RelicRule.h"

#include <algorithm>
#include <utility>

#include "battle/Unit.h"

RelicRule::RelicRule(Relic::ID id, std::vector<UnitDescription::units> types)
    : id_(id), anyType_(false), types_(std::move(types)) {}

RelicRule::RelicRule(Relic::ID id) : id_(id), anyType_(true) {}

bool RelicRule::IsForType(UnitDescription::units type) const {
    return anyType_ || std::find(types_.begin(), types_.end(), type) != types_.end();
}

bool RelicRule::ActsFor(const Unit& unit) const { return IsForType(unit.GetUnitType()) && unit.HasRelic(id_); }
