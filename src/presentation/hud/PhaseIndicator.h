#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class UIText;
}

// The banner that asks the player to place units ("PLACE UNIT"). Hidden by moving it off screen.
class PhaseIndicator : public engine::Component {
public:
    static PhaseIndicator* instance;
    static constexpr engine::Vector3 HIDDEN_POSITION{0, 1500, 0};
    static constexpr const char* SHOW_TRIGGER = "Show";

    engine::Vector3 initialPos;  // its place on screen, recorded when it is made
    engine::Ref<engine::UIText> label;

    void Awake() override;
    void OnDestroy() override;

    void Show(const std::string& text);
    void Hide();
    bool IsShown() const;
    std::string GetText() const;

    // Through the scene's instance; nothing when the scene has none.
    static void ShowText(const std::string& text);
    static void HideBanner();
};
