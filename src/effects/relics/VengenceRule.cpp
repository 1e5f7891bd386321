/*
 * Rewards the infantry near a fallen teammate with a queued heal and a direct strength gain.
 */
#include "effects/relics/VengenceRule.h"

#include <memory>

#include "battle/GridManager.h"
#include "battle/Unit.h"
#include "events/EventQueueManager.h"
#include "events/HealUnitEvent.h"
#include "platform/Resources.h"

void VengenceRule::OnDeath(Unit& dead) const {
    // Without a grid there are no neighbours to look up.
    if (!dead.grid) return;
    using T = UnitDescription::units;
    for (auto& u : dead.grid->GetUnitsInRange(dead.GetGridPos(), 2.0f)) {
        // The search may return empty handles, the dead unit or opponents; none of them may
        // benefit.
        if (!u || u.Get() == &dead || u->team != dead.team) continue;
        T t = u->GetUnitType();
        if (t != T::SOLDIER && t != T::RIOTSHIELD && t != T::COMMANDO && t != T::MEDIC) continue;
        EventQueueManager::GetInstance()->QueueEvent(
            std::make_unique<HealUnitEvent>(2, u->gameObject(), engine::Resources::LoadSprite("UI/relics/vengence")));
        u->AddStrengthModifier(1);
    }
}
