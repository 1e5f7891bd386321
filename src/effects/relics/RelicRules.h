#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "battle/GameIds.h"
#include "effects/relics/RelicRule.h"

class BattleContext;

// The one table of relics with behaviour, keyed by relic id, and the hook points the game calls. Rules run
// in table order at each hook. Relics whose behaviour needs pieces the game does not have yet are pending
// rows (PendingRelics.cpp), each with a note of what it will do; plain stat bonuses are data
// (RelicBonuses). A new behaviour relic is one rule class and one registration line in RelicRules.cpp.
class RelicRules {
public:
    struct Pending {
        RelicId id;
        std::string_view note;
    };

    static const std::vector<std::unique_ptr<RelicRule>>& GetRules();
    static const std::vector<Pending>& GetPending();
    // The rule of an id, or null (a pending or a stats-only relic).
    static const RelicRule* Find(RelicId id);
    static bool IsPending(RelicId id);

    // ---- Hook points (see RelicRule) -----------------------------------------------------------------
    static void OnStart(Unit& unit);
    static void OnPlacementChanged(Unit& unit);
    static void OnTurn(Unit& unit);
    static void OnPostTurn(Unit& unit);
    static int AttacksPerTurn(Unit& unit, int attacks);
    static int ShotStrength(Unit& shooter, const Unit& target, int strength);
    static int SpreadReach(Unit& unit, int reach);
    static void OnKill(Unit& killer, Unit* victim);
    static void OnDeath(Unit& dead);
    // Side hooks: for the allied side of the battle.
    static void OnBattleEnd(BattleContext& battle, const BattleOutcome& outcome);
    static void OnNextBattle(BattleContext& battle);
    static int PlacementWidth(const BattleContext& battle, int width);
};
