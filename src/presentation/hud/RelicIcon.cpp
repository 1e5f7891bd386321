/*
 * Shows one relic or the void icon and forwards taps to the RelicList given through SetParent.
 * Awake wires the button to OnClick; SetRelic stores the pointer that OnClick later passes to the
 * list. Outline calls write a float on the image's material, while the pulse goes through an
 * Animator.
 */
#include "presentation/hud/RelicIcon.h"

#include "battle/BattleContext.h"
#include "effects/Relic.h"
#include "events/EventQueueManager.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/UI.h"
#include "presentation/hud/HudHooks.h"
#include "presentation/hud/RelicList.h"

void RelicIcon::Awake() {
    if (!image) image = gameObject()->GetComponent<engine::UIImage>();
    if (auto* button = gameObject()->GetComponent<engine::UIButton>()) {
        engine::Ref<RelicIcon> self(this);
        button->onClick = [self] {
            if (self) self->OnClick();
        };
    }
}

// Looks the image up on demand, so SetRelic and the outline calls don't depend on Awake having run
// first.
engine::UIImage* RelicIcon::Image() {
    if (!image) image = gameObject()->GetComponent<engine::UIImage>();
    return image.Get();
}

void RelicIcon::SetRelic(const Relic* r) {
    relic = r;
    if (auto* img = Image()) {
        if (r && r->sprite)
            img->sprite = r->sprite;
        else
            img->SetSprite(r && !r->spritePath.empty() ? r->spritePath : VOID_ICON);
    }
}

void RelicIcon::SetParent(RelicList* bar) { parent = bar; }

void RelicIcon::OnClick() {
    RelicList* bar = parent.Get();
    if (!bar || HudHooks::IsDialogueOpen() || !relic) return;
    BattleContext* battle = EventQueueManager::GetInstance()->GetContext();
    // With no battle context the tap still goes through; only a battle that has ended blocks it.
    if (battle && battle->HasBattleEnded()) return;
    bar->SelectRelic(relic);
}

void RelicIcon::SetOutline() {
    // The image's material is its own copy; only this icon changes.
    if (auto* img = Image()) img->material.SetFloat("_OutlineWidth", OUTLINE_WIDTH);
}

void RelicIcon::ResetOutline() {
    if (auto* img = Image()) img->material.SetFloat("_OutlineWidth", 0.0f);
}

// Being const, this reads the stored reference without looking the image up, and gives 0 while
// none is set.
float RelicIcon::GetOutlineWidth() const {
    const engine::UIImage* img = image.Get();
    return img ? img->material.GetFloat("_OutlineWidth") : 0.0f;
}

void RelicIcon::TriggerPulse() {
    auto* an = gameObject()->GetComponent<engine::Animator>();
    // The Animator is added on the first pulse if the object has none, and reused afterwards.
    if (!an) an = gameObject()->AddComponent<engine::Animator>();
    an->SetTrigger(PULSE_TRIGGER);
}
