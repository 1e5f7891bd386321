#pragma once
#include <string>

#include "platform/Component.h"

class Unit;

// A hazard on a playfield tile (mine, wire, mud, fire); sits on a child object of its tile.
class TileModifier : public engine::Component {
public:
    bool isActive = true;

    virtual void OnTrigger(Unit* unit);  // a unit entered the tile; base does nothing
    virtual std::string GetDescription();  // base "-"

    void SetOutline();    // outline width 3
    void ResetOutline();  // outline width 0
    void SetActive(bool value) { isActive = value; }
    bool IsActive() const { return isActive; }
};
