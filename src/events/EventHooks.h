#pragma once
#include <functional>

class CallbackEvent;

// Calls the events make into code that lands with other parts of the game (the outcome rules, the
// dialogue box). Each is wired by its owner when it exists; an unset hook is skipped, except where noted.
struct EventHooks {
    // Decides the battle outcome; run by TriggerBattleEndEvent.
    static inline std::function<void()> decideBattleOutcome;
    // Wins the battle; run by BossVictoryDialogueEvent's Callback.
    static inline std::function<void()> triggerBattleWon;
    // Shows the squad-upgrade dialogue with the event as its callback. Unset: the event calls back at once.
    static inline std::function<void(CallbackEvent*)> showSquadUpgradeDialogue;
    // Clears the planning selection (speed controls: play and fast).
    static inline std::function<void()> clearUnitSelection;

    static void Reset() {
        decideBattleOutcome = {};
        triggerBattleWon = {};
        showSquadUpgradeDialogue = {};
        clearUnitSelection = {};
    }
};
