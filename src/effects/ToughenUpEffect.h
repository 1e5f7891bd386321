#pragma once
#include "effects/StatusEffect.h"
#include "platform/Resources.h"

// Long shots hurt the unit less: a ranged hit from an attacker farther away than TOUGH_MIN_DISTANCE loses
// 1 strength (never below 1) and the effect's icon pops over the unit. Melee and direct damage are not
// softened.
class ToughenUpEffect : public StatusEffect {
public:
    static constexpr const char* SPRITE = "UI/relics/toughen-up";
    static constexpr float TOUGH_MIN_DISTANCE = 3.9f;

    engine::SpritePtr sprite;

    ToughenUpEffect();

    void Refresh(StatusEffect* newcomer) override;  // a second one adds nothing
    void ModifyIncomingHit(Hit& hit) override;
    // The icon over the unit, right after the event playing now.
    void TriggerEffect();
};
