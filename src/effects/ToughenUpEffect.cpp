/*
 * Takes a point of strength off long ranged hits and pops an icon for each one it handles.
 */
#include "effects/ToughenUpEffect.h"

#include <algorithm>
#include <memory>

#include "battle/Combat.h"
#include "battle/Unit.h"
#include "effects/StatusKind.h"
#include "events/EventQueueManager.h"
#include "events/StatusFXEvent.h"
#include "platform/GameObject.h"

ToughenUpEffect::ToughenUpEffect() : StatusEffect(effect::TOUGH), sprite(engine::Resources::LoadSprite(SPRITE)) {}

void ToughenUpEffect::Refresh(StatusEffect* /*newcomer*/) {}

void ToughenUpEffect::ModifyIncomingHit(Hit& hit) {
    // Both ends are needed to measure the distance, so a hit without a source is left alone.
    if (hit.kind != Hit::Kind::RANGED || !hit.source || !hit.target) return;
    // At distance 3.9 or less the hit keeps its strength; at 4 a strength of 5 becomes 4, while 1
    // stays 1 and still shows the icon.
    if (Vector2Int::Distance(hit.source->GetGridPos(), hit.target->GetGridPos()) <= TOUGH_MIN_DISTANCE) return;
    hit.strength = std::max(1, hit.strength - 1);
    TriggerEffect();
}

void ToughenUpEffect::TriggerEffect() {
    if (!unit || !unit->gameObject()) return;
    EventQueueManager::GetInstance()->AddAfterCurrent(std::make_unique<StatusFXEvent>(unit->gameObject(), sprite));
}
