#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class UIButton;
}

// Shown after a won battle. Until the rewards exist it offers one button, "Next battle", which hands over to
// the battle controller's way onward (`onNextBattle`), once.
class BattleWonOverlay : public engine::Component {
public:
    engine::Ref<engine::UIButton> nextButton;
    std::function<void()> onNextBattle;

    void Awake() override;
    void OnNextBattle();
    bool HasContinued() const { return continued_; }

private:
    bool continued_ = false;
};
