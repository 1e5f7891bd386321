#pragma once
#include <cstdint>

#include "platform/Component.h"

class General;
class GeneralSelectionMenuManager;
namespace engine {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

// One portrait of the selection screen: the general's face when unlocked, the locked face otherwise, and under
// a locked one, once tapped, the progress towards the achievement that unlocks it.
class GeneralButton : public engine::Component {
public:
    static constexpr float IDLE_ALPHA = 0.75f;

    int32_t generalIndex = 0;
    const General* general = nullptr;
    GeneralSelectionMenuManager* menu = nullptr;
    engine::UIButton* button = nullptr;
    engine::UIImage* portrait = nullptr;
    engine::UIImage* frame = nullptr;  // gold around the selected portrait
    engine::GameObject* gauge = nullptr;
    engine::UIImage* filledGauge = nullptr;
    engine::UIText* gaugeText = nullptr;

    void Start() override;
    void OnClick();
    void Enable();   // tappable, dimmed, gauge hidden
    void Disable();  // the selected one: not tappable, full colour
};
