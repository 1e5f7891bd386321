/*
 * Counts down a charge of its own, separate from the base class's lifetime, and shows its state
 * through queued events. Attach fills the charge and each Tick on an attached unit takes one off.
 */
#include "effects/BatteryEffect.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/Unit.h"
#include "effects/StatusKind.h"
#include "events/AnimationVFXFactory.h"
#include "events/DamageUnitEvent.h"
#include "events/EventQueueManager.h"
#include "events/StatusFXEvent.h"

namespace {
const std::vector<std::string> kDepletedLines = {"BATTERY DEPLETED", "SHUTTING DOWN"};
}

BatteryEffect::BatteryEffect()
    : StatusEffect(effect::BATTERY),
      fullSprite(engine::Resources::LoadSprite(FULL_SPRITE)),
      emptySprite(engine::Resources::LoadSprite(EMPTY_SPRITE)) {}

void BatteryEffect::Attach(Unit* target) {
    StatusEffect::Attach(target);
    charge = MAX_CHARGE;
}

void BatteryEffect::Dettach() {}

void BatteryEffect::Refresh(StatusEffect* /*newcomer*/) {}

void BatteryEffect::Tick() {
    StatusEffect::Tick();
    if (!unit) return;
    auto* queue = EventQueueManager::GetInstance();
    // Compared before the decrement, so the full icon shows on the first tick only; the empty one
    // comes on the ninth, at charge 1, and the blast on the tenth.
    if (charge == MAX_CHARGE) queue->QueueEvent(std::make_unique<StatusFXEvent>(unit->gameObject(), fullSprite));
    --charge;
    if (charge == 1) queue->QueueEvent(std::make_unique<StatusFXEvent>(unit->gameObject(), emptySprite));
    // Tested for equality, so a later tick, with the charge below 0, queues no second blast.
    if (charge == 0) {
        unit->UnitDialogue(2, kDepletedLines, false);
        auto blast = std::make_unique<DamageUnitEvent>(SELF_DESTRUCT_DAMAGE, unit->gameObject());
        blast->SetAnimation(AnimationVFXFactory::BULLET_EXPLOSION);
        queue->QueueEvent(std::move(blast));
    }
}
