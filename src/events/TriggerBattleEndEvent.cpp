#include "events/TriggerBattleEndEvent.h"

#include "events/EventHooks.h"
#include "events/EventUtil.h"

void TriggerBattleEndEvent::Start() { MarkStarted(); }

void TriggerBattleEndEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (!eventutil::Reached(lifeTime, EVENT_DURATION)) return;
    if (EventHooks::decideBattleOutcome) EventHooks::decideBattleOutcome();
    End();
}
