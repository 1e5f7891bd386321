/*
 * Queues a one-point heal when a unit below its maximum health begins a turn.
 */
#include "effects/relics/PainkillersRule.h"

#include <memory>

#include "battle/Unit.h"
#include "events/EventQueueManager.h"
#include "events/HealUnitEvent.h"
#include "platform/Resources.h"

void PainkillersRule::OnTurn(Unit& unit) const {
    // Stops before queueing, so a unit at full health adds no event.
    if (unit.GetHealth() >= unit.GetMaxHealth()) return;
    EventQueueManager::GetInstance()->QueueEvent(
        std::make_unique<HealUnitEvent>(1, unit.gameObject(), engine::Resources::LoadSprite("UI/relics/painkillers")));
}
