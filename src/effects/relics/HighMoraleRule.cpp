/*
 * Strengthens a unit at its start step if the general's health equals its maximum.
 */
#include "effects/relics/HighMoraleRule.h"

#include <memory>

#include "battle/Unit.h"
#include "battle/BattleContext.h"
#include "battle/BattleRun.h"
#include "events/EventQueueManager.h"
#include "events/StatusFXEvent.h"
#include "platform/Resources.h"

void HighMoraleRule::OnStart(Unit& unit) const {
    BattleContext* battle = unit.Context();
    // Without a battle there is no general's health to compare, so the unit gets nothing.
    if (!battle || battle->Run().GetHealth() != battle->Run().GetMaxHealth()) return;
    unit.AddHealthModifier(2);
    unit.AddStrengthModifier(1);
    EventQueueManager::GetInstance()->QueueEvent(
        std::make_unique<StatusFXEvent>(unit.gameObject(), engine::Resources::LoadSprite("UI/relics/high-morale")));
}
