#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
}
class GameSpeedManager;

// The look and the keys of the speed controls. GameSpeedManager moves its object 60 units to show or
// hide the controls; this eases the buttons after it and fades them in the last 60 units, so hidden
// controls are neither seen nor tapped. Keys, while shown: space toggles pause and play, 1 plays, 2 is fast.
class SpeedControlsView : public engine::Component {
public:
    static constexpr float SLIDE_SECONDS = 0.25f;

    engine::Ref<GameSpeedManager> manager;
    engine::Ref<engine::GameObject> buttons;  // the child holding the three buttons

    void Start() override;
    void Update() override;

    bool IsShown() const;
    float DisplayedOffset() const { return displayed_; }  // how far above the hidden place the buttons are drawn

private:
    float hiddenY_ = 0;
    float displayed_ = 0;
};
