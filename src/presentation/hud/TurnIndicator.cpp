/*
 * Follows the GameManager at fixed steps: hidden without one or during planning, otherwise showing
 * the current turn. currentTurn holds the last number shown, so the text, the animation integer
 * and the beat are touched only when the turn moves on.
 */
#include "presentation/hud/TurnIndicator.h"

#include "battle/GameManager.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/UI.h"
#include "presentation/hud/CanvasGroup.h"
#include "presentation/hud/Indicators.h"
#include "presentation/hud/NumberFormat.h"

void TurnIndicator::Start() {
    if (!animator) animator = AnimatorOf(gameObject());
    if (!image) image = gameObject()->GetComponent<engine::UIImage>();
}

void TurnIndicator::SetAlpha(float a) { SetElementsAlpha(gameObject(), a); }

float TurnIndicator::GetAlpha() const {
    // The image's alpha stands for the whole indicator; without an image it reports 0.
    if (auto* img = image.Get()) return img->color.a;
    return 0.0f;
}

void TurnIndicator::FixedUpdate() {
    GameManager* game = GameManager::instance;
    // Without a battle controller there is no battle phase to count.
    if (!game || game->IsPlanningPhase()) {
        SetAlpha(0.0f);
        if (animator) animator->SetInteger(TURN_INTEGER, 0);
        return;
    }
    // The controller counts from 0, so its turn 0 is shown as 1. That also differs from
    // currentTurn's initial 0, so the first turn is drawn.
    const int turn = game->GetTurn() + 1;
    if (turn == currentTurn) return;
    SetAlpha(1.0f);
    currentTurn = turn;
    if (animator) {
        animator->SetInteger(TURN_INTEGER, turn);
        animator->SetTrigger(BEAT_TRIGGER);
    }
    if (auto* t = text.Get()) t->text = FormatWholeNumber(turn);
}
