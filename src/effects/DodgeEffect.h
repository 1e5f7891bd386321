#pragma once
#include "effects/StatusEffect.h"
#include "platform/Resources.h"

// Cancels the next hit the unit takes, whatever carries it, and goes at once (taken out and detached).
class DodgeEffect : public StatusEffect {
public:
    static constexpr const char* DETTACH_SPRITE = "Prefabs/Vfx/Status/miss";

    engine::SpritePtr dettachSprite;

    DodgeEffect();

    void Attach(Unit* target) override;
    // Shows the miss pop-up over the unit.
    void Dettach() override;
    void Refresh(StatusEffect* newcomer) override;  // a second dodge adds nothing
    void ModifyIncomingHit(Hit& hit) override;
};
