/*
 * Hands calls to a wrapped context through its virtual methods, so relays can be stacked. An
 * override in a subclass is seen only by callers that hold the relay: when the wrapped context
 * calls its own methods, it does not come back through here.
 */
#pragma once
#include "battle/BattleContext.h"

// A battle context that passes every call on to another one: a caller who wants to watch or replace one
// call (the sandbox's outcome, a test's fake) overrides just that call.
class BattleContextRelay : public BattleContext {
public:
    explicit BattleContextRelay(BattleContext* inner_) : inner(inner_) {}

    // Not owned: the relay never deletes it, and no method checks it for null, so it must be set
    // and alive whenever a call arrives.
    BattleContext* inner;

    GridManager* Board() const override { return inner->Board(); }
    PlayerTeam* GetPlayerTeamFromId(int id) const override { return inner->GetPlayerTeamFromId(id); }
    bool HasRelic(int team, RelicId relic) const override { return inner->HasRelic(team, relic); }
    bool IsPlanningPhase() const override { return inner->IsPlanningPhase(); }
    bool HasBattleEnded() const override { return inner->HasBattleEnded(); }
    bool CanStartBattle() const override { return inner->CanStartBattle(); }
    int GetTurn() const override { return inner->GetTurn(); }
    engine::AudioSource* GetAudioSource() const override { return inner->GetAudioSource(); }
    void OnUnitDestroyed(Unit* unit) override { inner->OnUnitDestroyed(unit); }
    void OnGeneralDamaged() override { inner->OnGeneralDamaged(); }
    void OnTurnEnd() override { inner->OnTurnEnd(); }
    void ShowBattleStartText() override { inner->ShowBattleStartText(); }
    void SettleBattleResults() override { inner->SettleBattleResults(); }
    void DecideBattleOutcome() override { inner->DecideBattleOutcome(); }
    void TriggerBattleWon() override { inner->TriggerBattleWon(); }
    bool ShowSquadUpgradeDialogue(CallbackEvent* evt) override { return inner->ShowSquadUpgradeDialogue(evt); }
    void ClearUnitSelection() override { inner->ClearUnitSelection(); }
    // Gives out the wrapped context's own run, so changes made on it do not pass through the
    // relay.
    BattleRun& Run() override { return inner->Run(); }
};
