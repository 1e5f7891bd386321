#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
class UIButton;
class UIImage;
}  // namespace engine

// The defeat overlay: a shade that fades in over the battle, a panel and one button that starts over.
class GameOverOverlay : public engine::Component {
public:
    static constexpr float FADE_IN_RATE = 0.5f;
    static constexpr float MAX_FADE_IN = 0.5f;

    engine::Ref<engine::UIImage> image;         // the shade
    engine::Ref<engine::UIButton> button;       // restart
    engine::Ref<engine::GameObject> content;    // the panel, faded in with the shade
    // What restarting does (the battle controller's RestartGame). Unset: the restart rule below.
    std::function<void()> onRestart;

    void Awake() override;
    void FixedUpdate() override;

    // The button: logs "Trigger restart" and restarts, once; later presses do nothing.
    void TriggerRestart();
    bool HasRestarted() const { return restarted_; }

    // "AchievementUnlocked" when an achievement was completed during this run of the program, else
    // "GeneralSelectionMenu".
    static std::string RestartScene();

private:
    bool restarted_ = false;
};
