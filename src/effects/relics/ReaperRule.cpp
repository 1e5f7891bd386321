/*
 * Raises the killer's strength directly and queues its heal as an event.
 */
#include "effects/relics/ReaperRule.h"

#include <memory>

#include "battle/Unit.h"
#include "events/EventQueueManager.h"
#include "events/HealUnitEvent.h"
#include "platform/Resources.h"

void ReaperRule::OnKill(Unit& killer, Unit* /*victim*/) const {
    // Runs per kill, so three kills add 1 three times.
    killer.AddStrengthModifier(1);
    EventQueueManager::GetInstance()->QueueEvent(
        std::make_unique<HealUnitEvent>(2, killer.gameObject(), engine::Resources::LoadSprite("UI/relics/reaper")));
}
