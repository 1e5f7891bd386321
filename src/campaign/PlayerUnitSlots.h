#pragma once
#include <map>
#include <vector>

#include "battle/SlotBar.h"
#include "battle/UnitDescription.h"
#include "platform/Component.h"
#include "platform/Object.h"

class UnitSlot;

// The slot bar: units of the army waiting off the board, saved under "PlayerUnitSlots" as one type number
// per slot ("1;1;2;0;0"). The bar works with however many slots its scene gives it; loading packs the saved
// units into the first slots in saved order.
class PlayerUnitSlots : public engine::Component, public SlotBar {
public:
    static constexpr const char* SAVE_KEY = "PlayerUnitSlots";

    static PlayerUnitSlots* instance;

    std::vector<engine::Ref<UnitSlot>> unitSlots;  // display order
    bool isReadOnly = false;

    void Awake() override;  // becomes the instance; a second bar logs "Destroyed" and removes itself
    void Start() override;  // copies isReadOnly into the slots
    void OnDestroy() override;

    // Makes `count` slot objects under the bar (scenes that build their bar in code, and tests).
    void CreateSlots(int count);
    // Hands the battle controller to every slot (clicks need its selection).
    void SetController(SlotSelection* controller) override;

    void InitializeSlots();  // two soldiers and a shotgun
    // Into the first empty slot; false (with a log line) when the bar is full.
    bool AddUnit(UnitDescription::units type) override;
    UnitSlot* GetFirstEmptySlot() const;
    void ClearSlots();
    std::vector<UnitDescription::units> GetUnitTypes() const;  // one per slot, VOID for empty ones

    void SaveToFile() const override;
    void LoadFromFile();
    // The saved bar when there is one, else InitializeSlots.
    void LoadOrInitialize() override;
    static bool HasSaveFile();
    static void DeleteSaveFile();

    bool HasUnitTypeInArmy(UnitDescription::units type) const override;
    std::map<UnitDescription::units, int> GetArmyRecap() const override;  // empty slots left out
    // The first slot holding oldType takes newType; saved and announced for the next battle's highlights.
    bool TryUpgradeUnit(UnitDescription::units oldType, UnitDescription::units newType) override;

    void ResetSlotsOutline() override;
    void SetUnitSlotOutline(UnitDescription::units type);
    void PulseSlot(UnitDescription::units type) override;  // the last slot holding the type
    void SetActive(bool value) override;
    void SetSlotsReadOnly(bool readOnly) override;

private:
    std::vector<UnitSlot*> LiveSlots() const;
};
