/*
 * Decides whether a rule applies to a unit, from its type list and the relics it holds.
 */
#include "effects/relics/RelicRule.h"

#include <algorithm>
#include <utility>

#include "battle/Unit.h"
#include "battle/UnitDescription.h"

RelicRule::RelicRule(RelicId id, std::vector<UnitType> types)
    : id_(id), anyType_(false), types_(std::move(types)) {}

// The list stays empty here; anyType_ is what makes every type match.
RelicRule::RelicRule(RelicId id) : id_(id), anyType_(true) {}

bool RelicRule::IsForType(UnitType type) const {
    return anyType_ || std::find(types_.begin(), types_.end(), type) != types_.end();
}

bool RelicRule::ActsFor(const Unit& unit) const { return IsForType(unit.GetUnitType()) && unit.HasRelic(id_); }
