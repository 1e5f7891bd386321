/*
 * Plays the sound once on start; Update then ends the event by elapsed time alone, without asking
 * whether the sound has finished.
 */
#include "events/SFXEvent.h"

#include "events/EventUtil.h"

void SFXEvent::Start() {
    MarkStarted();
    eventutil::PlayRandomized(eventutil::ControllerAudio(), soundId);
}

void SFXEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (eventutil::Reached(lifeTime, EVENT_DURATION)) End();
}

void SFXEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    out["sound"] = static_cast<int>(soundId);
}
