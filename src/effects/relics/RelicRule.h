#pragma once
#include <vector>

#include "battle/GameIds.h"
#include "battle/UnitType.h"

class BattleRun;
class Unit;

// How a battle ended, as the end-of-battle relics see it.
struct BattleOutcome {
    bool lost = false;
    bool generalLostHealth = false;  // in this battle
};

// A relic that does more than add to a unit's numbers: it acts at named moments of a battle or a run. Each
// rule is registered once in RelicRules; the hook points below are called from the places that act at
// those moments. Unit hooks run only for units of the listed types whose side holds the relic; side hooks
// run when the allied side holds it. Numbers handed to a hook come back changed or unchanged.
class RelicRule {
public:
    // A rule for the units of these types.
    RelicRule(RelicId id, std::vector<UnitType> types);
    // A rule for every unit type, or one that acts for the side only.
    explicit RelicRule(RelicId id);
    virtual ~RelicRule() = default;
    RelicRule(const RelicRule&) = delete;
    RelicRule& operator=(const RelicRule&) = delete;

    RelicId GetId() const { return id_; }
    bool IsForType(UnitType type) const;
    // The unit is of a listed type and its side holds the relic.
    bool ActsFor(const Unit& unit) const;

    // ---- Unit hooks ----------------------------------------------------------------------------------
    // The end of the unit's start step.
    virtual void OnStart(Unit& /*unit*/) const {}
    // The unit's turn has begun (its turn-end cell is set), before it tests for a stun.
    virtual void OnTurn(Unit& /*unit*/) const {}
    // The player's placement changed (planning), after the unit dropped the effects it no longer qualifies for.
    virtual void OnPlacementChanged(Unit& /*unit*/) const {}
    // After every turn and the effects' tick, for a unit not doomed by its damage buffer.
    virtual void OnPostTurn(Unit& /*unit*/) const {}
    // How many times the unit's attack runs in one of its turns (a volley, a burst).
    virtual int AttacksPerTurn(Unit& /*unit*/, int attacks) const { return attacks; }
    // The strength of one shot at this target.
    virtual int ShotStrength(Unit& /*shooter*/, const Unit& /*target*/, int strength) const { return strength; }
    // How many rings of cells the unit's spread pattern adds beyond its own.
    virtual int SpreadReach(Unit& /*unit*/, int reach) const { return reach; }
    // The unit's attack brought a unit from alive to dead.
    virtual void OnKill(Unit& /*killer*/, Unit* /*victim*/) const {}
    // The unit's death event is playing; it has already left the board's unit list.
    virtual void OnDeath(Unit& /*dead*/) const {}

    // ---- Side hooks --------------------------------------------------------------------------------
    // The battle's outcome is being decided, before a lost run is deleted.
    virtual void OnBattleEnd(BattleRun& /*run*/, const BattleOutcome& /*outcome*/) const {}
    // The battle controller moves on to the map after a won battle.
    virtual void OnNextBattle(BattleRun& /*run*/) const {}
    // How many columns the player may place units in.
    virtual int PlacementWidth(int width) const { return width; }

private:
    RelicId id_;
    bool anyType_;
    std::vector<UnitType> types_;
};
