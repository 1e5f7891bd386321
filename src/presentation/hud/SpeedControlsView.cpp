/*
 * Smooths the jump GameSpeedManager makes when it moves this object, and maps keys to its buttons.
 * Two offsets from the hidden place matter: the actual one, set by the manager, and displayed_,
 * which chases it in real time. The child is shifted by their difference, while visibility for the
 * keys follows the actual offset, so keys need not wait for the easing.
 */
#include "presentation/hud/SpeedControlsView.h"

#include <algorithm>

#include "events/GameSpeedManager.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "presentation/hud/CanvasGroup.h"

void SpeedControlsView::Start() {
    // A manager assigned beforehand is kept; otherwise it is looked up on the same object.
    if (!manager) manager = gameObject()->GetComponent<GameSpeedManager>();
    // The controls start hidden (planning); where they are now is the hidden place.
    hiddenY_ = transform().localPosition.y;
    displayed_ = 0;
}

bool SpeedControlsView::IsShown() const {
    return transform().localPosition.y - hiddenY_ >= GameSpeedManager::SLIDE_DISTANCE * 0.5f;
}

void SpeedControlsView::Update() {
    const float actual = transform().localPosition.y - hiddenY_;
    const float speed = GameSpeedManager::SLIDE_DISTANCE / SLIDE_SECONDS;
    const float step = speed * engine::Time::unscaledDeltaTime;
    // min and max stop the chase exactly at the target. With a distance of 60 the speed is 240
    // units a second, so a frame of 1/60 s moves 4 units.
    displayed_ = displayed_ < actual ? std::min(actual, displayed_ + step) : std::max(actual, displayed_ - step);
    if (auto* b = buttons.Get()) {
        // Cancels the part of the jump not yet eased: actual 60 and displayed 4 give -56, so the
        // buttons appear 4 units above the hidden place.
        b->transform().localPosition.y = displayed_ - actual;
        CanvasGroup::On(b)->alpha = std::clamp(displayed_ / GameSpeedManager::SLIDE_DISTANCE, 0.0f, 1.0f);
    }

    GameSpeedManager* m = manager.Get();
    if (!m || !IsShown()) return;
    auto click = [](const engine::Ref<engine::UIButton>& b) {
        if (b) b->Click();  // a disabled button ignores it, as it ignores a tap
    };
    if (engine::Input::GetKeyDown(engine::Key::Space)) click(m->IsPaused() ? m->playButton : m->pauseButton);
    if (engine::Input::GetKeyDown(engine::Key::Num1)) click(m->playButton);
    if (engine::Input::GetKeyDown(engine::Key::Num2)) click(m->fastButton);
}
