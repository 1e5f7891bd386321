#pragma once
#include <string>

#include "battle/UnitDescription.h"
#include "campaign/choice/ChoiceEventData.h"

// A small story event of the map: a title, a picture, a prompt and up to three choices, each of which may
// be disabled now and applies its rule to the stored run. The words and numbers come from the event's data;
// each event class gives the rules. An absent choice has an empty prompt and does nothing.
class MapChoiceEvent {
public:
    static constexpr int CHOICE_COUNT = 3;

    explicit MapChoiceEvent(const ChoiceEventData& data) : data_(data) {}
    virtual ~MapChoiceEvent() = default;
    MapChoiceEvent(const MapChoiceEvent&) = delete;
    MapChoiceEvent& operator=(const MapChoiceEvent&) = delete;

    const std::string& Key() const { return data_.key; }
    virtual std::string GetTitle() const { return data_.title; }
    virtual std::string GetPrompt() const { return data_.prompt; }
    virtual std::string GetSprite() const { return data_.picture; }

    virtual bool HasFirstChoice() const { return Present(0); }
    virtual std::string GetFirstChoicePrompt() const { return Prompt(0); }
    virtual bool IsFirstChoiceDisabled() const { return false; }
    virtual void OnFirstChoice() {}
    virtual bool HasSecondChoice() const { return Present(1); }
    virtual std::string GetSecondChoicePrompt() const { return Prompt(1); }
    virtual bool IsSecondChoiceDisabled() const { return false; }
    virtual void OnSecondChoice() {}
    virtual bool HasThirdChoice() const { return Present(2); }
    virtual std::string GetThirdChoicePrompt() const { return Prompt(2); }
    virtual bool IsThirdChoiceDisabled() const { return false; }
    virtual void OnThirdChoice() {}

    // The same by choice index 0 to 2 (anything else: absent).
    bool HasChoice(int index) const;
    std::string GetChoicePrompt(int index) const;
    bool IsChoiceDisabled(int index) const;
    void ApplyChoice(int index);

    // Why choice `index`'s recruit cannot join now, for the player: "notReady" (the unit type cannot take the
    // field yet), "slotBarFull", or "" when it can or the choice recruits no one.
    std::string RecruitBlock(int index) const;

protected:
    // A number of choice `index`'s data (checked when the data was loaded).
    int Number(int index, const char* field) const;
    UnitDescription::units Unit(int index) const { return data_.choices[static_cast<size_t>(index)].unit; }

    // The rules' shared steps, on the stored run.
    static bool CanPay(int credits);
    static void Pay(int credits);
    // A recruit needs a free place in the slot bar and a unit type that can take the field.
    static bool CanRecruit(UnitDescription::units type);
    // Logs and skips a recruit that cannot join (see CanRecruit).
    static void Recruit(UnitDescription::units type);

private:
    bool Present(int index) const { return data_.choices[static_cast<size_t>(index)].present; }
    std::string Prompt(int index) const { return Present(index) ? data_.choices[static_cast<size_t>(index)].prompt : ""; }
    const ChoiceEventData& data_;
};
