#include "events/TriggerBattleStartEvent.h"

#include "battle/GameManager.h"
#include "events/EventUtil.h"

void TriggerBattleStartEvent::Start() {
    MarkStarted();
    if (GameManager::instance) GameManager::instance->ShowBattleStartText();
}

void TriggerBattleStartEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (eventutil::Reached(lifeTime, EVENT_DURATION)) End();
}
