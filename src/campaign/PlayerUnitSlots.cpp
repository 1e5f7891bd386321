/*
 * Runs the bar of waiting units as a scene component that other code can reach through a static
 * instance. The slot objects themselves hold the unit types; the bar finds or creates them, and
 * nearly every operation walks the live ones in display order. Saving and loading pass a list of
 * types through PlayerRunData. Slots have to exist before units are added or loaded, because a
 * unit without an empty slot is left out.
 */
#include "campaign/PlayerUnitSlots.h"

#include <algorithm>

#include "campaign/PlayerRunData.h"
#include "campaign/PlayerTeamSave.h"
#include "campaign/SaveStrings.h"
#include "campaign/UnitSlot.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/store/PlayerPrefs.h"

using Units = UnitDescription::units;

PlayerUnitSlots* PlayerUnitSlots::instance = nullptr;

void PlayerUnitSlots::Awake() {
    // An instance that is already dead or marked destroyed does not count, so the bar of a new
    // scene can take over from one on its way out.
    if (instance && instance != this && instance->IsAlive() && !instance->gameObject()->IsDestroyed()) {
        engine::Log::Info("Destroyed");
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // Slots assigned beforehand are kept; the search through the children runs only for an empty
    // list.
    if (unitSlots.empty()) {
        // Slots built by the scene as children of the bar, in hierarchy order.
        std::vector<UnitSlot*> found;
        for (auto* child : transform().children()) child->GetComponentsInChildren<UnitSlot>(found);
        for (auto* slot : found) unitSlots.emplace_back(slot);
    }
}

void PlayerUnitSlots::Start() {
    for (auto* slot : LiveSlots()) slot->SetReadOnly(isReadOnly);
}

void PlayerUnitSlots::OnDestroy() {
    // A rejected second bar also ends up here, and the comparison keeps it from clearing the
    // pointer to the bar in use.
    if (instance == this) instance = nullptr;
}

// Leaves out references whose slot is gone, so an index into the result can differ from the index
// in unitSlots.
std::vector<UnitSlot*> PlayerUnitSlots::LiveSlots() const {
    std::vector<UnitSlot*> out;
    out.reserve(unitSlots.size());
    for (const auto& s : unitSlots)
        if (s) out.push_back(s.Get());
    return out;
}

void PlayerUnitSlots::CreateSlots(int count) {
    for (int i = 0; i < count; ++i) {
        // Numbering goes on from the slots already present: with three in the bar, the next is
        // "UnitSlot3".
        auto* obj = engine::CreateObject("UnitSlot" + std::to_string(unitSlots.size()), &transform());
        unitSlots.emplace_back(obj->AddComponent<UnitSlot>());
    }
}

void PlayerUnitSlots::SetController(SlotSelection* controller) {
    for (auto* slot : LiveSlots()) slot->gameManager = controller;
}

void PlayerUnitSlots::InitializeSlots() {
    AddUnit(Units::SOLDIER);
    AddUnit(Units::SOLDIER);
    AddUnit(Units::SHOTGUN);
}

bool PlayerUnitSlots::AddUnit(Units type) {
    // VOID marks an empty slot, so adding it would report success without placing a unit.
    if (type == Units::VOID) return false;
    UnitSlot* slot = GetFirstEmptySlot();
    if (!slot) {
        engine::Log::Info(std::string("Slot bar full: ") + std::string(UnitDescription::GetTypeName(type)) +
                          " left out");
        return false;
    }
    slot->SetUnitType(type);
    return true;
}

UnitSlot* PlayerUnitSlots::GetFirstEmptySlot() const {
    for (auto* slot : LiveSlots())
        if (slot->IsEmpty()) return slot;
    return nullptr;
}

void PlayerUnitSlots::ClearSlots() {
    for (auto* slot : LiveSlots()) slot->SetUnitType(Units::VOID);
}

std::vector<Units> PlayerUnitSlots::GetUnitTypes() const {
    std::vector<Units> types;
    for (auto* slot : LiveSlots()) types.push_back(slot->GetUnitType());
    return types;
}

void PlayerUnitSlots::SaveToFile() const { PlayerRunData::SetSlots(GetUnitTypes()); }

void PlayerUnitSlots::LoadFromFile() {
    // AddUnit looks for the first empty slot, so units left in the bar would push the loaded ones
    // back. Empty entries are skipped: soldier, VOID, shotgun fills slots 0 and 1.
    ClearSlots();
    for (Units type : PlayerRunData::GetSlots())
        if (type != Units::VOID) AddUnit(type);
}

void PlayerUnitSlots::LoadOrInitialize() {
    if (HasSaveFile())
        LoadFromFile();
    else
        InitializeSlots();
}

bool PlayerUnitSlots::HasSaveFile() { return PlayerRunData::HasSlots(); }

void PlayerUnitSlots::DeleteSaveFile() { PlayerRunData::DeleteSlots(); }

bool PlayerUnitSlots::HasUnitTypeInArmy(Units type) const {
    auto slots = LiveSlots();
    return std::any_of(slots.begin(), slots.end(), [type](UnitSlot* s) { return s->GetUnitType() == type; });
}

std::map<Units, int> PlayerUnitSlots::GetArmyRecap() const {
    std::map<Units, int> recap;
    for (auto* slot : LiveSlots())
        if (!slot->IsEmpty()) ++recap[slot->GetUnitType()];
    return recap;
}

bool PlayerUnitSlots::TryUpgradeUnit(Units oldType, Units newType) {
    for (auto* slot : LiveSlots()) {
        if (slot->GetUnitType() != oldType) continue;
        slot->SetUnitType(newType);
        if (RosterHooks::queuePreBattleEvent)
            RosterHooks::queuePreBattleEvent(RosterHooks::UPGRADE_UNIT_SLOT,
                                             nlohmann::json{{"unitType", static_cast<int32_t>(newType)}});
        // Stored at once, and the return after it limits the upgrade to one slot even when several
        // hold oldType.
        SaveToFile();
        return true;
    }
    return false;
}

void PlayerUnitSlots::ResetSlotsOutline() {
    for (auto* slot : LiveSlots()) slot->ResetOutline();
}

void PlayerUnitSlots::SetUnitSlotOutline(Units type) {
    for (auto* slot : LiveSlots())
        if (slot->GetUnitType() == type) slot->SetOutline();
}

void PlayerUnitSlots::PulseSlot(Units type) {
    auto slots = LiveSlots();
    // Walks backwards: with the type in slots 0 and 2, slot 2 pulses.
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        if ((*it)->GetUnitType() == type) {
            (*it)->TriggerPulse();
            return;
        }
    }
}

void PlayerUnitSlots::SetActive(bool value) { gameObject()->SetActive(value); }

void PlayerUnitSlots::SetSlotsReadOnly(bool readOnly) {
    // Leaves the isReadOnly field as it is, and Start copies that field into the slots, so a call
    // made before Start is overwritten.
    for (auto& slot : unitSlots)
        if (slot) slot->SetReadOnly(readOnly);
}
