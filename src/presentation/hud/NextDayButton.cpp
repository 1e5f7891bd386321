/*
 * Decides each frame whether the battle can be started and turns a press into either a start or an
 * explained refusal. Update derives visibility and usability from the game phase, the dialogue and
 * the squad; OnPress and OnRefused then rely on that state. Once pressed_ is set it is never
 * cleared here, so the button stays hidden.
 */
#include "presentation/hud/NextDayButton.h"

#include "battle/GameManager.h"
#include "campaign/PlayerRunData.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UI.h"
#include "presentation/SoundManager.h"
#include "presentation/hud/HudHooks.h"
#include "presentation/hud/HudTexts.h"
#include "presentation/hud/PhaseIndicator.h"
#include "presentation/hud/SquadSizeIndicator.h"

void NextDayButton::Awake() {
    if (!button) button = gameObject()->GetComponent<engine::UIButton>();
    if (!image) image = gameObject()->GetComponent<engine::UIImage>();
    if (!label) label = gameObject()->GetComponentInChildren<engine::UIText>();
    if (auto* b = button.Get()) {
        // The callbacks hold a checked reference, so a call after this component is gone does
        // nothing.
        engine::Ref<NextDayButton> self(this);
        b->onClick = [self] {
            if (self) self->OnPress();
        };
        b->onRefused = [self] {
            if (self) self->OnRefused();
        };
    }
}

void NextDayButton::Update() {
    GameManager* game = GameManager::instance;
    shown_ = game && game->IsPlanningPhase() && !HudHooks::IsDialogueOpen() && !pressed_;
    const float alpha = shown_ ? 1.0f : 0.0f;
    if (auto* img = image.Get()) {
        img->color.a = alpha;
        img->raycastTarget = shown_;  // an invisible button must not swallow taps on the board
    }
    if (auto* t = label.Get()) t->color.a = alpha;
    // Shown but not usable is the state in which a refusal is explained: the button still takes
    // taps while interactable is off.
    const bool usable = shown_ && SquadSizeIndicator::CanStartBattle();
    if (auto* b = button.Get()) {
        b->interactable = usable;
        b->raycastTarget = shown_;
    }
    // Enter goes through the button's own Click, and only when a start is allowed, so holding to
    // the same conditions as a tap.
    if (usable && engine::Input::GetKeyDown(engine::Key::Enter))
        if (auto* b = button.Get()) b->Click();
}

std::string NextDayButton::RefusalText() {
    const int size = PlayerRunData::GetSquadSize(), max = PlayerRunData::GetMaxSquadSize();
    if (size <= 0) return HudTexts::Get("startRefusedEmpty");
    std::string text = HudTexts::Get("startRefusedOver");
    // Each placeholder is replaced at its first occurrence, and a text without it stays as it is:
    // "{SIZE}/{MAX}" with 7 and 5 becomes "7/5".
    for (auto [key, value] : {std::pair{"{SIZE}", size}, std::pair{"{MAX}", max}})
        if (auto at = text.find(key); at != std::string::npos) text.replace(at, std::string(key).size(), std::to_string(value));
    return text;
}

void NextDayButton::OnRefused() {
    // Only a shown button refuses: an invisible one takes no taps at all.
    if (!shown_ || pressed_) return;
    ++refusals_;
    if (GameManager* game = GameManager::instance)
        SoundManager::PlaySingle(game->GetAudioSource(), SoundManager::ID::BIP_CANCEL, false);
    PhaseIndicator::ShowText(RefusalText());
}

void NextDayButton::OnPress() {
    // Starting twice would queue a second battle start; the first press is the only one.
    if (pressed_) return;
    GameManager* game = GameManager::instance;
    if (!game || !game->IsPlanningPhase()) return;
    pressed_ = true;
    if (auto* b = button.Get()) b->interactable = false;
    game->NextDay();
}
