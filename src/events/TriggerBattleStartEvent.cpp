/*
 * Asks the battle to show its start text once, on start; without a battle the event still waits
 * out its time.
 */
#include "events/TriggerBattleStartEvent.h"

#include "battle/BattleContext.h"
#include "events/EventUtil.h"

void TriggerBattleStartEvent::Start() {
    MarkStarted();
    if (BattleContext* battle = Context()) battle->ShowBattleStartText();
}

void TriggerBattleStartEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (eventutil::Reached(lifeTime, EVENT_DURATION)) End();
}
