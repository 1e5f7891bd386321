/*
 * Announces damage when constructed and delivers it when the duration is up. The constructor adds
 * the strength to the unit's damage buffer; Update later builds a Hit, hands it the carried
 * effects and passes it to Combat::ResolveHit. A target that has gone by then takes no hit, yet
 * the event still ends and frees the queue.
 */
#include "events/DamageUnitEvent.h"

#include "battle/Combat.h"
#include "battle/Unit.h"
#include "effects/StatusEffect.h"
#include "events/AnimationVFXFactory.h"
#include "events/EventUtil.h"
#include "events/ScreenShakeEvent.h"
#include "platform/GameObject.h"

DamageUnitEvent::DamageUnitEvent(int strength_, engine::GameObject* target_) : strength(strength_), target(target_) {
    if (Unit* t = eventutil::UnitOf(target_)) t->AddDamageBuffer(strength);
}

DamageUnitEvent::~DamageUnitEvent() = default;

void DamageUnitEvent::SetStatusEffect(std::unique_ptr<StatusEffect> effect) {
    if (effect) statusEffects.push_back(std::move(effect));
}

void DamageUnitEvent::Start() { MarkStarted(); }

void DamageUnitEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    // Steps of 0.02 s give 0.14 after seven and 0.16 after eight, so the hit lands on the eighth.
    if (!eventutil::Reached(lifeTime, EVENT_DURATION)) return;
    if (eventutil::Exists(target)) {
        if (hasAnimation) AnimationVFXFactory::GetInstance().Create(damageAnimation, target->transform().position());
        if (hasShake) ScreenShakeEvent::Shake();
        if (Unit* u = eventutil::UnitOf(target)) {
            Hit hit(Hit::Kind::DIRECT, nullptr, u, strength);
            hit.carriedEffects = std::move(statusEffects);
            // Leaves the list definitely empty after the move, so Describe reports no effects.
            statusEffects.clear();
            Combat::ResolveHit(hit);
        }
    }
    End();
}

void DamageUnitEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    if (eventutil::Exists(target)) out["target"] = DescribeObject(target.Get());
    out["strength"] = strength;
    if (hasAnimation) out["animation"] = damageAnimation;
    if (!statusEffects.empty()) out["effect"] = eventutil::DescribeEffects(statusEffects);
}
