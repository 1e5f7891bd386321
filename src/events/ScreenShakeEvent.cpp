/*
 * Fires one shake on start and then only counts time; the 0.2 s fades are longer than the 0.1 s
 * event.
 */
#include "events/ScreenShakeEvent.h"

#include "events/EventUtil.h"
#include "platform/Camera.h"

void ScreenShakeEvent::Shake() { engine::CameraShaker::Instance().ShakeOnce(MAGNITUDE, ROUGHNESS, FADE_IN, FADE_OUT); }

void ScreenShakeEvent::Start() {
    MarkStarted();
    Shake();
}

void ScreenShakeEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (eventutil::Reached(lifeTime, EVENT_DURATION)) End();
}
