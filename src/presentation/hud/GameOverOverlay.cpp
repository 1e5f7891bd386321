/*
 * Fades a defeat screen in over fixed steps and starts over on one press. FixedUpdate raises the
 * shade's alpha and derives the panel's alpha from it, so the two stay in step. TriggerRestart
 * runs independently of the fade: it hands over to onRestart if set, otherwise it changes to the
 * scene RestartScene picks.
 */
#include "presentation/hud/GameOverOverlay.h"

#include <algorithm>

#include "campaign/SceneMaster.h"
#include "meta/AchievementManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "presentation/hud/CanvasGroup.h"

void GameOverOverlay::Awake() {
    if (!image) image = gameObject()->GetComponent<engine::UIImage>();
    if (auto* img = image.Get()) img->color.a = 0.0f;
}

void GameOverOverlay::FixedUpdate() {
    engine::UIImage* img = image.Get();
    if (!img) return;
    // The shade gains 0.5 per second up to 0.5, so the fade takes about one second of fixed time.
    if (img->color.a < MAX_FADE_IN) img->color.a += engine::Time::fixedDeltaTime * FADE_IN_RATE;
    // The last step may pass the limit, hence the clamp; a shade at 0.25 gives the panel 0.5.
    if (auto* c = content.Get())
        if (auto* g = c->GetComponent<CanvasGroup>()) g->alpha = std::min(1.0f, img->color.a / MAX_FADE_IN);
}

void GameOverOverlay::TriggerRestart() {
    // One restart only: a second tap before the scene changes would start a second change.
    if (restarted_) return;
    restarted_ = true;
    if (auto* b = button.Get()) b->interactable = false;
    engine::Log::Info("Trigger restart");
    if (onRestart)
        onRestart();
    else
        SceneMaster::ChangeScene(RestartScene());
}

std::string GameOverOverlay::RestartScene() {
    return AchievementManager::GetInstance().HasUnlockedAchivementThisSession() ? "AchievementUnlocked"
                                                                                : "GeneralSelectionMenu";
}
