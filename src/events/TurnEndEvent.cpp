/*
 * Waits first and calls OnTurnEnd once when the time is reached; without a battle it just ends.
 */
#include "events/TurnEndEvent.h"

#include "battle/BattleContext.h"
#include "events/EventUtil.h"

void TurnEndEvent::Start() { MarkStarted(); }

void TurnEndEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (!eventutil::Reached(lifeTime, EVENT_DURATION)) return;
    if (BattleContext* battle = Context()) battle->OnTurnEnd();
    End();
}
