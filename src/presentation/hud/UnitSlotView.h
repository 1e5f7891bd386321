#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {
class UIButton;
class UIImage;
}  // namespace engine
class UnitSlot;

// The look of one slot of the slot bar: a frame (gold while the slot is outlined), the unit's icon, and a
// button that hands taps to the slot.
class UnitSlotView : public engine::Component {
public:
    static constexpr const char* FRAME_SPRITE = "UI/kit/slot";
    static constexpr const char* SELECTED_SPRITE = "UI/kit/slot-selected";
    static constexpr float ICON_RATIO = 96.0f / 112.0f;

    engine::Ref<UnitSlot> slot;
    engine::Ref<engine::UIImage> frame;
    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::UIButton> button;

    void Update() override;

    // Gives a slot (however it was made) its frame, icon and button.
    static UnitSlotView* Decorate(UnitSlot* slot, engine::Vector2 size);

private:
    bool selected_ = false;
};
