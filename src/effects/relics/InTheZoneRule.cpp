/*
 * Rewards a killer with a fresh dodge, a spoken line and a queued icon.
 */
#include "effects/relics/InTheZoneRule.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/Unit.h"
#include "effects/DodgeEffect.h"
#include "effects/StatusKind.h"
#include "events/EventQueueManager.h"
#include "events/StatusFXEvent.h"
#include "platform/Resources.h"

namespace {
const std::vector<std::string> kLines = {"One more!"};
}

void InTheZoneRule::OnKill(Unit& killer, Unit* /*victim*/) const {
    // Checked first so that a killer still holding a dodge neither speaks nor shows the icon
    // again.
    if (killer.HasStatus(StatusEffect::effect::DODGE)) return;
    killer.UnitDialogue(7, kLines, false);
    killer.AttachStatusEffect(std::make_unique<DodgeEffect>());
    EventQueueManager::GetInstance()->QueueEvent(
        std::make_unique<StatusFXEvent>(killer.gameObject(), engine::Resources::LoadSprite("UI/relics/in-the-zone")));
}
