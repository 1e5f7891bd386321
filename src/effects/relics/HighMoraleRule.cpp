#include "effects/relics/HighMoraleRule.h"

#include <memory>

#include "battle/Unit.h"
#include "campaign/PlayerRunData.h"
#include "events/EventQueueManager.h"
#include "events/StatusFXEvent.h"
#include "platform/Resources.h"

void HighMoraleRule::OnStart(Unit& unit) const {
    if (PlayerRunData::GetHealth() != PlayerRunData::GetMaxHealth()) return;
    unit.AddHealthModifier(2);
    unit.AddStrengthModifier(1);
    EventQueueManager::GetInstance()->QueueEvent(
        std::make_unique<StatusFXEvent>(unit.gameObject(), engine::Resources::LoadSprite("UI/relics/high-morale")));
}
