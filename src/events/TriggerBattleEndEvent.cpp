#include "events/TriggerBattleEndEvent.h"

#include "battle/BattleContext.h"
#include "events/EventUtil.h"

void TriggerBattleEndEvent::Start() { MarkStarted(); }

void TriggerBattleEndEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (!eventutil::Reached(lifeTime, EVENT_DURATION)) return;
    if (BattleContext* battle = Context()) battle->DecideBattleOutcome();
    End();
}
