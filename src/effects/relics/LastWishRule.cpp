/*
 * Heals the team mates near a unit that has died, through one queued event for each.
 */
#include "effects/relics/LastWishRule.h"

#include <memory>

#include "battle/GridManager.h"
#include "battle/Unit.h"
#include "events/EventQueueManager.h"
#include "events/HealUnitEvent.h"
#include "platform/Resources.h"

void LastWishRule::OnDeath(Unit& dead) const {
    if (!dead.grid) return;
    for (auto& u : dead.grid->GetUnitsInRange(dead.GetGridPos(), 2.0f)) {
        // The null test must come first, as the team is read through u; the dead unit itself can
        // lie in its own range.
        if (!u || u.Get() == &dead || u->team != dead.team) continue;
        EventQueueManager::GetInstance()->QueueEvent(
            std::make_unique<HealUnitEvent>(4, u->gameObject(), engine::Resources::LoadSprite("UI/relics/last-wish")));
    }
}
