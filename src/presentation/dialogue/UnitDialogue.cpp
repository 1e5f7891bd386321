/*
 * Drives a speech bubble from a single running age, which decides when hiding starts, how faded
 * the picture and text are, and when the object is destroyed.
 */
#include "presentation/dialogue/UnitDialogue.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/World.h"

void UnitDialogue::Update() { Advance(engine::Time::deltaTime); }

void UnitDialogue::Advance(float seconds) {
    if (gone_) return;
    age_ += std::max(0.0f, seconds);
    if (!hiding_ && age_ >= SHOW_TIME) {
        hiding_ = true;
        // SpeechBubbleLayer builds its bubbles without an Animator, so one is added here to carry
        // the flag.
        auto* animator = gameObject()->GetComponent<engine::Animator>();
        if (!animator) animator = gameObject()->AddComponent<engine::Animator>();
        animator->SetBool("Hide", true);
    }
    // At age 2 this gives 1 - (2 - 1) / 2 = 0.5; the clamp stops a long frame from taking alpha
    // below 0.
    if (hiding_) SetAlpha(1.0f - std::clamp((age_ - SHOW_TIME) / HIDE_TIME, 0.0f, 1.0f));
    if (age_ >= SHOW_TIME + HIDE_TIME) {
        gone_ = true;
        engine::Destroy(gameObject());
    }
}

void UnitDialogue::SetAlpha(float alpha) {
    if (auto* img = gameObject()->GetComponent<engine::UIImage>()) img->color.a = alpha;
    if (auto* text = gameObject()->GetComponentInChildren<engine::UIText>()) text->color.a = alpha;
}
