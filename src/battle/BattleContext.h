#pragma once
#include "battle/GameIds.h"

namespace engine {
class AudioSource;
}
class BattleRun;
class CallbackEvent;
class GridManager;
class PlayerTeam;
class Unit;

// The battle as its units, events, behaviours and effects reach it. The battle controller implements it and
// hands it over: the board gives it to every unit it adds, the event queue holds it for the events it plays.
// The run around the battle (figures, casualties, money, the general's health) is Run().
class BattleContext {
public:
    virtual ~BattleContext() = default;

    // ---- The board and its sides ------------------------------------------------------------------
    virtual GridManager* Board() const = 0;
    virtual PlayerTeam* GetPlayerTeamFromId(int id) const = 0;
    // The side of `team` owns the relic.
    virtual bool HasRelic(int team, RelicId relic) const = 0;
    virtual bool IsPlanningPhase() const = 0;
    virtual bool HasBattleEnded() const = 0;
    virtual bool CanStartBattle() const = 0;
    virtual int GetTurn() const = 0;
    // The controller's own sound source (money, the general's damage), or null.
    virtual engine::AudioSource* GetAudioSource() const = 0;

    // ---- What the battle reports to its controller -----------------------------------------------
    // A unit's health reached 0 (Unit::Damage, Unit::Kill).
    virtual void OnUnitDestroyed(Unit* unit) = 0;
    // The general took damage in this battle.
    virtual void OnGeneralDamaged() = 0;
    virtual void OnTurnEnd() = 0;
    virtual void ShowBattleStartText() = 0;
    // Stores the battle's held results, unless the outcome still waits for something (a dialogue).
    virtual void SettleBattleResults() = 0;
    virtual void DecideBattleOutcome() = 0;
    virtual void TriggerBattleWon() = 0;
    // Shows the squad-upgrade dialogue with `evt` as its callback; false when there is no dialogue box.
    virtual bool ShowSquadUpgradeDialogue(CallbackEvent* evt) = 0;
    virtual void ClearUnitSelection() = 0;

    // ---- The run ----------------------------------------------------------------------------------
    virtual BattleRun& Run() = 0;
};
