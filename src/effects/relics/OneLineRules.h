#pragma once
#include <vector>

#include "effects/relics/RelicRule.h"

// The behaviour relics whose whole effect is one line, as small rows of the rule table.

// EXTRA_AMMO, FAST_MAGAZINES: the unit's attack runs once more in each of its turns.
class ExtraAttackRule : public RelicRule {
public:
    using RelicRule::RelicRule;
    int AttacksPerTurn(Unit& /*unit*/, int attacks) const override { return attacks + 1; }
};

// BUCKSHOT_MK2: the shotgun's fans reach one cell further (its strength is a stat bonus).
class BuckshotMk2Rule : public RelicRule {
public:
    using RelicRule::RelicRule;
    int SpreadReach(Unit& /*unit*/, int reach) const override { return reach + 1; }
};

// PLANNING: one more placement column.
class PlanningRule : public RelicRule {
public:
    using RelicRule::RelicRule;
    int PlacementWidth(int width) const override { return width + 1; }
};

// PIGGY_BANK: 2 more money each time the battle controller moves on after a won battle.
class PiggyBankRule : public RelicRule {
public:
    using RelicRule::RelicRule;
    void OnNextBattle(BattleRun& run) const override;
};

// PILLS: a battle won without losing general health heals the general by 1, up to the maximum.
class PillsRule : public RelicRule {
public:
    using RelicRule::RelicRule;
    void OnBattleEnd(BattleRun& run, const BattleOutcome& outcome) const override;
};
