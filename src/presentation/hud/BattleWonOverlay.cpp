#include "presentation/hud/BattleWonOverlay.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UI.h"

void BattleWonOverlay::Awake() {
    if (!nextButton) nextButton = gameObject()->GetComponentInChildren<engine::UIButton>();
}

void BattleWonOverlay::OnNextBattle() {
    if (continued_) return;
    if (!onNextBattle) {
        engine::Log::Error("Battle won overlay: nothing to continue to (no next-battle callback)");
        return;
    }
    continued_ = true;
    if (auto* b = nextButton.Get()) b->interactable = false;
    onNextBattle();
}
