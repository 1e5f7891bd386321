/*
 * Absorbs one hit: ModifyIncomingHit cancels it and spends this effect on it, and Dettach shows
 * the pop-up.
 */
#include "effects/DodgeEffect.h"

#include "battle/Combat.h"
#include "battle/Unit.h"
#include "effects/StatusKind.h"
#include "events/AnimationVFXFactory.h"
#include "platform/GameObject.h"

DodgeEffect::DodgeEffect() : StatusEffect(effect::DODGE), dettachSprite(engine::Resources::LoadSprite(DETTACH_SPRITE)) {}

void DodgeEffect::Attach(Unit* target) { StatusEffect::Attach(target); }

void DodgeEffect::Dettach() {
    // The pop-up takes its place from the unit's transform, so a unit whose object is gone gets
    // none.
    if (!unit || !unit->gameObject() || unit->gameObject()->IsDestroyed()) return;
    AnimationVFXFactory::GetInstance().CreateStatusEffect(unit->transform().position(), dettachSprite);
}

void DodgeEffect::Refresh(StatusEffect* /*newcomer*/) {}

void DodgeEffect::ModifyIncomingHit(Hit& hit) {
    // Leaving before Spend keeps this dodge for a later hit.
    if (hit.cancelled) return;  // another effect already took this one
    hit.Cancel();
    hit.Spend(this);
}
