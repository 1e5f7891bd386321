/*
 * Does nothing but add up elapsed time until the given duration is reached.
 */
#include "events/SleepEvent.h"

#include "events/EventUtil.h"

void SleepEvent::Start() { MarkStarted(); }

void SleepEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (eventutil::Reached(lifeTime, movementDuration)) End();
}
