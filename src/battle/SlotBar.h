#pragma once
#include <map>
#include <vector>

#include "battle/UnitDescription.h"

// One slot of the slot bar as the planning phase sees it: the unit type waiting there, VOID when empty.
class PlanningSlot {
public:
    virtual ~PlanningSlot() = default;
    virtual UnitDescription::units GetUnitType() const = 0;
    virtual void SetUnitType(UnitDescription::units type) = 0;
};

// What a slot click needs from the planning selection.
class SlotSelection {
public:
    virtual ~SlotSelection() = default;
    virtual UnitDescription::units GetSelectedUnitType() const = 0;
    virtual bool HasSelectedGridUnit() const = 0;            // a unit object on the board is selected
    virtual bool IsSelectedUnitInPlayerTeam() const = 0;     // ... and it is an ally
    virtual PlanningSlot* GetSelectedUnitSlot() const = 0;   // the slot the selection came from, or null
    virtual void SelectUnitSlot(PlanningSlot* slot) = 0;
    virtual void RemoveSelectedUnit() = 0;                   // takes the selected board unit off the board
    // The selected board unit and the unit of `slot` trade places (a full bar can still take a unit back).
    virtual bool TradeSelectedUnit(PlanningSlot* slot) = 0;
    virtual void ClearUnitSelection() = 0;
};

// The slot bar as the battle reaches it: the army waiting off the board. The bar keeps its own save.
class SlotBar {
public:
    virtual ~SlotBar() = default;
    // Hands the planning selection to every slot (clicks need it).
    virtual void SetController(SlotSelection* controller) = 0;
    // The saved bar when there is one, else the default squad.
    virtual void LoadOrInitialize() = 0;
    virtual void SaveToFile() const = 0;
    // Into the first empty slot; false when the bar is full.
    virtual bool AddUnit(UnitDescription::units type) = 0;
    virtual bool HasUnitTypeInArmy(UnitDescription::units type) const = 0;
    virtual std::map<UnitDescription::units, int> GetArmyRecap() const = 0;
    virtual bool TryUpgradeUnit(UnitDescription::units oldType, UnitDescription::units newType) = 0;
    virtual void ResetSlotsOutline() = 0;
    virtual void PulseSlot(UnitDescription::units type) = 0;
    virtual void SetActive(bool value) = 0;
    // Every slot ignores clicks (or takes them again).
    virtual void SetSlotsReadOnly(bool readOnly) = 0;
};
