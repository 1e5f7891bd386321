/*
 * Default behaviour of a status effect: it stores its unit and counts down a limited lifetime,
 * while the other hooks do nothing or return a neutral value, so a subclass overrides just what it
 * needs.
 */
#include "effects/StatusEffect.h"

#include "effects/StatusKind.h"

void StatusEffect::Attach(Unit* target) { unit = target; }

void StatusEffect::Dettach() {}

void StatusEffect::Refresh(StatusEffect* /*newcomer*/) {}

void StatusEffect::Tick() {
    // A lifetime of 2 reads as expired after the second tick.
    if (hasExpiration) --lifetime;
}

bool StatusEffect::IsCompatibleWithUnitPlacement() { return true; }

std::string StatusEffect::GetDescription() { return std::string(); }

void StatusEffect::OnHit() {}

int StatusEffect::GetTurnDamage() const { return 0; }

void StatusEffect::ModifyIncomingHit(Hit& /*hit*/) {}

void StatusEffect::AfterHit(const Hit& /*hit*/) {}

std::string_view StatusEffect::GetName(effect kind) { return StatusKindName(kind); }
