#pragma once
#include <map>
#include <string>

#include "battle/SlotBar.h"
#include "battle/UnitDescription.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class UIImage;
class UIButton;
}  // namespace engine

// One button of the slot bar: a unit type waiting to be placed, or VOID for an empty slot. The model works
// without any interface element; when the object carries an image or a button they show its state.
class UnitSlot : public engine::Component, public PlanningSlot {
public:
    static constexpr const char* VOID_ICON = "UI/void-icon";
    static constexpr float OUTLINE_WIDTH = 4.0f;
    static constexpr const char* PULSE_TRIGGER = "Pulse";

    UnitDescription::units unitType = UnitDescription::units::VOID;
    engine::Ref<engine::UIImage> unitIcon;                 // the image on the object, if any
    std::map<UnitDescription::units, std::string> iconRefs;  // type -> icon path, VOID -> the empty icon
    std::string voidIcon = VOID_ICON;
    bool isReadOnly = false;
    SlotSelection* gameManager = nullptr;  // the planning selection; none in the map scene

    void Awake() override;

    void SetUnitType(UnitDescription::units type) override;
    UnitDescription::units GetUnitType() const override { return unitType; }
    bool IsEmpty() const { return unitType == UnitDescription::units::VOID; }
    void SetOutline();
    void ResetOutline();
    float GetOutlineWidth() const { return outlineWidth; }
    void TriggerPulse();
    int GetPulseCount() const { return pulseCount; }
    void SetButtonState(bool interactable);
    bool GetButtonState() const { return buttonInteractable; }
    void SetReadOnly(bool readOnly) { isReadOnly = readOnly; }
    bool IsReadOnly() const { return isReadOnly; }
    bool HasSelectedUnitFromGrid() const;
    void OnClick();

private:
    void BuildIconRefs();
    void ShowIcon();
    float outlineWidth = 0.0f;
    int pulseCount = 0;
    bool buttonInteractable = true;
};
