#pragma once
#include "effects/StatusEffect.h"
#include "platform/Resources.h"

// The minigun's battery: it counts the unit's battle turns down from ten and the unit destroys itself when
// it runs flat.
class BatteryEffect : public StatusEffect {
public:
    static constexpr int MAX_CHARGE = 10;
    static constexpr int SELF_DESTRUCT_DAMAGE = 1000;
    static constexpr const char* FULL_SPRITE = "Sprites/vfx/battery-full";
    static constexpr const char* EMPTY_SPRITE = "Sprites/vfx/battery-empty";

    int charge = 0;
    engine::SpritePtr fullSprite;
    engine::SpritePtr emptySprite;

    BatteryEffect();

    void Attach(Unit* target) override;  // fully charged
    void Dettach() override;
    void Refresh(StatusEffect* newcomer) override;  // a second battery adds nothing
    // One turn of charge: the full and empty pop-ups, and the self-destruct when it reaches 0.
    void Tick() override;
};
