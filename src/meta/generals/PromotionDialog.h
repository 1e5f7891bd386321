#pragma once
#include <array>
#include <cstdint>

#include "platform/Component.h"

namespace engine {
class AudioSource;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

// The promotion picker: one button per level 0..5, those not yet earned locked, and a bar that rises to the
// stored level.
class PromotionDialog : public engine::Component {
public:
    static constexpr int32_t LEVELS = 6;
    static constexpr float BAR_HEIGHT = 380.0f;
    static constexpr float BAR_CHANGE_SPEED = 3.5f;
    static constexpr float HIDDEN_Y = -2000.0f;

    static PromotionDialog* instance;

    engine::UIImage* bar = nullptr;
    std::array<engine::UIButton*, LEVELS> buttons{};
    std::array<engine::UIText*, LEVELS> texts{};
    std::array<engine::UIImage*, LEVELS> badges{};
    engine::AudioSource* sfx = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void OnClose();
    bool IsShown() const;
    // Ignored for a level the player has not unlocked.
    void SetPromotion(int32_t level);
    void LockButton(int32_t index);
    void UpdateButtonStates();
};
