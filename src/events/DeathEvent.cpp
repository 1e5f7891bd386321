/*
 * Plays a unit's death in two stages. Start shows the effects and calls OnDeath while the object
 * still exists; Update destroys the object once the duration is over, so it stays in the scene
 * during the explosion.
 */
#include "events/DeathEvent.h"

#include <algorithm>

#include "battle/Unit.h"
#include "events/AnimationVFXFactory.h"
#include "events/EventUtil.h"
#include "events/ExplosionDecal.h"
#include "events/ScreenShakeEvent.h"
#include "platform/GameObject.h"
#include "platform/World.h"

// Decides the scorch mark alone: the shake and the explosion animation play for types outside this
// list too.
const std::vector<UnitDescription::units> DeathEvent::explodeOnDeath = {
    UnitDescription::units::TANK,    UnitDescription::units::MEGATANK, UnitDescription::units::HELICOPTER,
    UnitDescription::units::APC,     UnitDescription::units::ANTITANK, UnitDescription::units::BUNKER,
    UnitDescription::units::MINIGUN, UnitDescription::units::ROCKETARTILLERY, UnitDescription::units::MECH,
};

DeathEvent::DeathEvent(engine::GameObject* obj) : gameObject(obj) {}

void DeathEvent::Start() {
    MarkStarted();
    // With the object already gone nothing is shown, but the event still runs its full duration
    // before ending.
    if (!eventutil::Exists(gameObject)) return;
    ScreenShakeEvent::Shake();
    engine::Vector3 p = gameObject->transform().position();
    if (engine::GameObject* boom = AnimationVFXFactory::GetInstance().Create(AnimationVFXFactory::EXPLOSION, p)) {
        engine::Vector3& s = boom->transform().localScale;
        // Shrinks width and height and keeps depth: a scale of (2, 2, 1) becomes (1.5, 1.5, 1).
        s = {s.x * EXPLOSION_SCALE, s.y * EXPLOSION_SCALE, s.z};
    }
    if (Unit* u = eventutil::UnitOf(gameObject)) {
        // Read before OnDeath, so the decal choice does not depend on what that call changes.
        auto type = u->GetUnitType();
        u->OnDeath();
        if (std::find(explodeOnDeath.begin(), explodeOnDeath.end(), type) != explodeOnDeath.end())
            ExplosionDecal::Spawn(p);
    }
}

void DeathEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (!eventutil::Reached(lifeTime, EVENT_DURATION)) return;
    if (eventutil::Exists(gameObject)) engine::Destroy(gameObject.Get());
    End();
}

void DeathEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    if (eventutil::Exists(gameObject)) out["unit"] = DescribeObject(gameObject.Get());
    out["animation"] = AnimationVFXFactory::EXPLOSION;
}
