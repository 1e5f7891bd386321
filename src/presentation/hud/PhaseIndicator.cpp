/*
 * Shows and hides the scene's text banner by moving it between its recorded place and a point off
 * screen. Its position is the only record of whether it is shown. The static calls reach it
 * through instance, set in Awake and cleared in OnDestroy.
 */
#include "presentation/hud/PhaseIndicator.h"

#include "platform/GameObject.h"
#include "platform/UI.h"
#include "presentation/hud/UiTween.h"

PhaseIndicator* PhaseIndicator::instance = nullptr;

void PhaseIndicator::Awake() {
    instance = this;
    initialPos = transform().localPosition;
}

void PhaseIndicator::OnDestroy() {
    // A newer banner may already have taken over instance, and must keep it.
    if (instance == this) instance = nullptr;
}

void PhaseIndicator::Show(const std::string& text) {
    // Must be read before the position is restored, since IsShown compares positions.
    const bool wasHidden = !IsShown();
    transform().localPosition = initialPos;
    engine::UIText* t = label.Get();
    if (!t) t = gameObject()->GetComponentInChildren<engine::UIText>();
    if (t) t->text = text;
    // A small drop-in when it appears, not on every repeat of the same request.
    if (wasHidden)
        if (auto* tw = gameObject()->GetComponent<UiTween>()) tw->Play(SHOW_TRIGGER);
}

void PhaseIndicator::Hide() { transform().localPosition = HIDDEN_POSITION; }

bool PhaseIndicator::IsShown() const { return transform().localPosition == initialPos; }

std::string PhaseIndicator::GetText() const {
    if (label) return label->text;
    if (auto* t = gameObject()->GetComponentInChildren<engine::UIText>()) return t->text;
    return {};
}

void PhaseIndicator::ShowText(const std::string& text) {
    if (instance) instance->Show(text);
}

void PhaseIndicator::HideBanner() {
    if (instance) instance->Hide();
}
