#include "battle/Combat.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "battle/Unit.h"
#include "effects/StatusEffect.h"
#include "effects/StatusKind.h"

Hit::Hit(Kind kind_, Unit* source_, Unit* target_, int strength_)
    : kind(kind_), source(source_), target(target_), strength(strength_) {}
Hit::Hit(Hit&&) noexcept = default;
Hit& Hit::operator=(Hit&&) noexcept = default;
Hit::~Hit() = default;

void Combat::ResolveHit(Hit& hit) {
    Unit* target = hit.target;
    if (!target) return;

    // By index: an effect may attach another effect to its unit while it looks.
    for (size_t i = 0; i < target->statusEffects.size(); ++i) target->statusEffects[i]->ModifyIncomingHit(hit);
    TakeOutSpentEffects(hit);

    if (hit.hasPetroleum && target->HasStatus(StatusEffect::effect::BURN)) hit.strength *= 2;

    const bool wasAlive = !target->IsDead();
    if (!hit.cancelled) ApplyDamage(*target, hit.strength);
    if (hit.ReportsKill() && wasAlive && target->IsDead()) hit.source->OnKill(target);

    // Also on a dodged hit and on the dead.
    for (auto& effect : hit.carriedEffects) target->AttachStatusEffect(std::move(effect));
    hit.carriedEffects.clear();

    for (size_t i = 0; i < target->statusEffects.size(); ++i) target->statusEffects[i]->AfterHit(hit);
}

void Combat::TakeOutSpentEffects(Hit& hit) {
    auto& list = hit.target->statusEffects;
    for (StatusEffect* spent : hit.TakeSpentEffects()) {
        auto it = std::find_if(list.begin(), list.end(), [spent](const auto& e) { return e.get() == spent; });
        if (it == list.end()) continue;
        std::unique_ptr<StatusEffect> owned = std::move(*it);
        list.erase(it);
        owned->Dettach();
    }
}

void Combat::ApplyDamage(Unit& target, int damage) {
    const bool wasAlive = target.health > 0;
    target.health -= std::max(1, damage - target.GetArmor());
    target.OnHit();
    // Only the lethal hit reports: more shots at a unit already down must not count it again.
    if (wasAlive && target.health <= 0)
        if (BattleContext* battle = target.Context()) battle->OnUnitDestroyed(&target);
}
