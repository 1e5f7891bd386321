/*
 * Adds up elapsed time but leaves the ending to Callback().
 */
#include "events/CallbackEvent.h"

void CallbackEvent::Start() { MarkStarted(); }

void CallbackEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
}

void CallbackEvent::Callback() { End(); }
