#include "events/TriggerBattleEndEvent.h"

#include "battle/BattleContext.h"
#include "events/EventUtil.h"
#include "platform/store/PlayerPrefs.h"

void TriggerBattleEndEvent::Start() { MarkStarted(); }

void TriggerBattleEndEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (!eventutil::Reached(lifeTime, EVENT_DURATION)) return;
    if (BattleContext* battle = Context()) {
        // The battle's results and the step after them are stored together: a game killed at any moment
        // either replays the battle unpaid or goes on after it.
        engine::PlayerPrefs::Batch together;
        battle->SettleBattleResults();
        battle->DecideBattleOutcome();
    }
    End();
}
