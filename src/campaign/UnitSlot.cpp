#include "campaign/UnitSlot.h"

#include <exception>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UI.h"

void UnitSlot::Awake() {
    BuildIconRefs();
    if (!unitIcon) unitIcon = gameObject()->GetComponentInChildren<engine::UIImage>();
    if (auto* button = gameObject()->GetComponent<engine::UIButton>()) {
        engine::Ref<UnitSlot> self(this);
        button->onClick = [self] {
            if (self) self->OnClick();
        };
    }
    ShowIcon();
}

void UnitSlot::BuildIconRefs() {
    iconRefs.clear();
    iconRefs[UnitDescription::units::VOID] = voidIcon;
    try {
        for (auto type : UnitDescription::GetKeys()) iconRefs[type] = UnitDescription::GetUnitDescription(type).iconPath;
    } catch (const std::exception& e) {
        // The catalogue reports its own packaging error; the slot still works and shows empty icons.
        engine::Log::Error(std::string("Unit slot icons: ") + e.what());
    }
}

void UnitSlot::ShowIcon() {
    engine::UIImage* image = unitIcon.Get();
    if (!image) return;
    auto it = iconRefs.find(unitType);
    image->SetSprite(it != iconRefs.end() && !it->second.empty() ? it->second : voidIcon);
}

void UnitSlot::SetUnitType(UnitDescription::units type) {
    unitType = type;
    ShowIcon();
}

void UnitSlot::SetOutline() {
    outlineWidth = OUTLINE_WIDTH;
    if (auto* image = unitIcon.Get()) image->material.SetFloat("_OutlineWidth", outlineWidth);
}

void UnitSlot::ResetOutline() {
    outlineWidth = 0.0f;
    if (auto* image = unitIcon.Get()) image->material.SetFloat("_OutlineWidth", outlineWidth);
}

void UnitSlot::TriggerPulse() {
    ++pulseCount;
    auto* animator = gameObject()->GetComponent<engine::Animator>();
    if (!animator) animator = gameObject()->AddComponent<engine::Animator>();
    animator->SetTrigger(PULSE_TRIGGER);
}

void UnitSlot::SetButtonState(bool interactable) {
    buttonInteractable = interactable;
    if (auto* button = gameObject()->GetComponent<engine::UIButton>()) button->interactable = interactable;
}

bool UnitSlot::HasSelectedUnitFromGrid() const {
    return gameManager && gameManager->GetSelectedUnitType() != UnitDescription::units::VOID &&
           gameManager->HasSelectedGridUnit();
}

void UnitSlot::OnClick() {
    if (isReadOnly || !gameManager) return;
    if (gameManager->HasSelectedGridUnit() && !gameManager->IsSelectedUnitInPlayerTeam()) {
        gameManager->ClearUnitSelection();
        return;
    }
    // A unit from the board onto an occupied slot: the two trade places. Without this a full bar could
    // never take a unit back, and an army over capacity (after an upgrade) could never fight.
    if (!IsEmpty() && HasSelectedUnitFromGrid()) {
        gameManager->TradeSelectedUnit(this);
        return;
    }
    if (gameManager->GetSelectedUnitType() == UnitDescription::units::VOID || !IsEmpty()) {
        if (IsEmpty()) return;
        gameManager->SelectUnitSlot(this);
        SetOutline();
        return;
    }
    // A type is selected and this slot is free: the unit comes here.
    SetUnitType(gameManager->GetSelectedUnitType());
    if (HasSelectedUnitFromGrid()) {
        gameManager->RemoveSelectedUnit();
    } else if (PlanningSlot* from = gameManager->GetSelectedUnitSlot(); from && from != this) {
        from->SetUnitType(UnitDescription::units::VOID);
        gameManager->ClearUnitSelection();
    }
}
