/*
 * Start begins a sustained shake and keeps its handle. Update sets off explosions at even
 * intervals around the epicenter and, when the time is up, fades the shake out and ends.
 */
#include "events/TeamDestroyedEvent.h"

#include "events/AnimationVFXFactory.h"
#include "events/EventUtil.h"
#include "platform/Random.h"
#include "presentation/SoundManager.h"

namespace {
constexpr float SHAKE_MAGNITUDE = 4.0f;
constexpr float SHAKE_ROUGHNESS = 6.0f;
constexpr float SHAKE_FADE_IN = 0.1f;
constexpr float SHAKE_FADE_OUT = 0.2f;
}  // namespace

TeamDestroyedEvent::TeamDestroyedEvent(engine::Vector3 epicenter_) : epicenter(epicenter_) {}

void TeamDestroyedEvent::Start() {
    MarkStarted();
    explosions = 0;
    shake = engine::CameraShaker::Instance().StartShake(SHAKE_MAGNITUDE, SHAKE_ROUGHNESS, SHAKE_FADE_IN);
}

void TeamDestroyedEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    // Explosion n, counted from 0, is due once lifeTime passes n * 1.5 / 10 s: 0, 0.15, 0.3 and so
    // on. One update sets off at most one, so a long frame delays the rest, and those still due at
    // the end are dropped.
    if (lifeTime > explosions * EVENT_DURATION / EXPLOSION_COUNT) {
        ++explosions;
        int kind = engine::VisualRandom::Range(0, 2) == 0 ? AnimationVFXFactory::EXPLOSION : AnimationVFXFactory::MINE_EXPLOSION;
        float x = engine::VisualRandom::Range(-SPREAD_X, SPREAD_X);
        float y = engine::VisualRandom::Range(-SPREAD_Y, SPREAD_Y);
        AnimationVFXFactory::GetInstance().Create(kind, {epicenter.x + x, epicenter.y + y, 0.0f});
        eventutil::PlayRandomized(eventutil::ControllerAudio(), SoundManager::ID::EXPLOSION);
    }
    if (eventutil::Reached(lifeTime, EVENT_DURATION)) {
        if (shake) shake->StartFadeOut(SHAKE_FADE_OUT);
        End();
    }
}

void TeamDestroyedEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    out["cell"] = DescribeCell(epicenter);
}
