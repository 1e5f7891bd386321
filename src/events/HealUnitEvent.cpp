/*
 * Waits out a fixed delay, then applies the heal, its animation and the optional icon in a single
 * step; Start only resets the clock. The target is looked up when the delay is over, not when the
 * event is created, so a unit that is dead by then gets nothing.
 */
#include "events/HealUnitEvent.h"

#include "battle/Unit.h"
#include "events/AnimationVFXFactory.h"
#include "events/EventUtil.h"
#include "platform/GameObject.h"

HealUnitEvent::HealUnitEvent(int strength_, engine::GameObject* target_, engine::SpritePtr effectSprite_)
    : strength(strength_), target(target_), effectSprite(std::move(effectSprite_)) {}

void HealUnitEvent::Start() { MarkStarted(); }

void HealUnitEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    if (!eventutil::Reached(lifeTime, EVENT_DURATION)) return;
    Unit* u = eventutil::UnitOf(target);
    if (u && !u->IsDead()) {
        engine::Vector3 p = target->transform().position();
        auto& vfx = AnimationVFXFactory::GetInstance();
        vfx.Create(AnimationVFXFactory::ASCEND, p);
        u->Heal(strength);
        if (effectSprite) vfx.CreateStatusEffect(p, effectSprite);
    }
    // Outside the test above, so the event ends and frees the queue even when nobody was healed.
    End();
}

void HealUnitEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    if (eventutil::Exists(target)) out["target"] = DescribeObject(target.Get());
    out["strength"] = strength;
    out["animation"] = AnimationVFXFactory::ASCEND;
    if (effectSprite) out["sprite"] = effectSprite->path;
}
