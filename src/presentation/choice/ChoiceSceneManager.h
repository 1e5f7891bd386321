#pragma once
#include <array>
#include <memory>

#include "campaign/choice/MapChoiceEvent.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace engine {
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

// The controller of "ChoiceScene": shows the visit's event (title, picture, prompt) and its choice buttons,
// revealed one after another; a choice is applied once, then the day ends and the map opens.
class ChoiceSceneManager : public engine::Component {
public:
    static ChoiceSceneManager* instance;
    static constexpr const char* SCENE_NAME = "ChoiceScene";
    static constexpr float REVEAL_STEP = 0.75f;  // button k shows after (k + 1) steps

    engine::Ref<engine::UIButton> buttonOne, buttonTwo, buttonThree;
    engine::Ref<engine::UIText> title;
    engine::Ref<engine::UIText> prompt;
    engine::Ref<engine::UIImage> image;
    std::unique_ptr<MapChoiceEvent> activeChoiceEvent;

    void Awake() override;
    void Start() override;
    void Update() override;  // keys 1 to 3 press the choice buttons
    void OnDestroy() override;

    void OnChoiceOne() { OnChoice(0); }
    void OnChoiceTwo() { OnChoice(1); }
    void OnChoiceThree() { OnChoice(2); }
    void DisableButtons();
    void EndEvent();
    engine::Routine ShowButtonAfterSeconds(engine::Ref<engine::UIButton> button, float seconds);
    bool HasChosen() const { return chosen_; }
    engine::UIButton* Button(int index) const;

private:
    void Build();
    void ShowEvent();
    void OnChoice(int index);
    bool chosen_ = false;
};
