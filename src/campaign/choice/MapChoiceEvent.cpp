/*
 * Maps a choice index to the virtual methods of that choice and supplies the payment and recruit
 * steps the event classes share. A class overrides just the choices that have a rule. ApplyChoice
 * checks nothing but the index, so a caller asks HasChoice and IsChoiceDisabled first, as
 * ChoiceVisit::Choose does.
 */
#include "campaign/choice/MapChoiceEvent.h"

#include "behaviours/UnitTemplates.h"
#include "campaign/PlayerRunData.h"
#include "platform/Log.h"

bool MapChoiceEvent::HasChoice(int index) const {
    switch (index) {
        case 0: return HasFirstChoice();
        case 1: return HasSecondChoice();
        case 2: return HasThirdChoice();
        default: return false;
    }
}

std::string MapChoiceEvent::GetChoicePrompt(int index) const {
    switch (index) {
        case 0: return GetFirstChoicePrompt();
        case 1: return GetSecondChoicePrompt();
        case 2: return GetThirdChoicePrompt();
        default: return "";
    }
}

bool MapChoiceEvent::IsChoiceDisabled(int index) const {
    switch (index) {
        case 0: return IsFirstChoiceDisabled();
        case 1: return IsSecondChoiceDisabled();
        case 2: return IsThirdChoiceDisabled();
        default: return true;
    }
}

void MapChoiceEvent::ApplyChoice(int index) {
    switch (index) {
        case 0: OnFirstChoice(); break;
        case 1: OnSecondChoice(); break;
        case 2: OnThirdChoice(); break;
        default: break;
    }
}

std::string MapChoiceEvent::RecruitBlock(int index) const {
    // The range test comes first because Present and Unit index the array unchecked.
    if (index < 0 || index >= CHOICE_COUNT || !Present(index)) return "";
    const UnitDescription::units unit = Unit(index);
    if (unit == UnitDescription::units::VOID) return "";
    // Tested before the slot bar: when both apply, freeing a slot would not help, so the unit's
    // reason is the one shown.
    if (!HasBehaviour(unit)) return "notReady";
    if (!PlayerRunData::HasFreeSlot()) return "slotBarFull";
    return "";
}

// The index must be 0 to 2. A field that the class's FIELDS does not list reads as 0, so the names
// used in the rules must match it.
int MapChoiceEvent::Number(int index, const char* field) const {
    const auto& numbers = data_.choices[static_cast<size_t>(index)].numbers;
    auto it = numbers.find(field);
    return it == numbers.end() ? 0 : it->second;
}

bool MapChoiceEvent::CanPay(int credits) { return PlayerRunData::GetMoney() >= credits; }

// CanPay must hold first: with 3 credits and a cost of 5 this would pass -2 to SetMoney.
void MapChoiceEvent::Pay(int credits) { PlayerRunData::SetMoney(PlayerRunData::GetMoney() - credits); }

bool MapChoiceEvent::CanRecruit(UnitDescription::units type) {
    return HasBehaviour(type) && PlayerRunData::HasFreeSlot();
}

// Repeats the tests of CanRecruit one by one, because ParatrooperChoiceEvent calls this without
// asking first and each reason has its own log line.
void MapChoiceEvent::Recruit(UnitDescription::units type) {
    const std::string name(UnitDescription::GetTypeName(type));
    if (!HasBehaviour(type)) {
        engine::Log::Warning("Choice event: a " + name + " cannot take the field yet, no unit joins");
        return;
    }
    if (!PlayerRunData::HasFreeSlot()) {
        engine::Log::Info("Choice event: the slot bar is full, the " + name + " does not join");
        return;
    }
    PlayerRunData::RecruitUnit(type);
}
