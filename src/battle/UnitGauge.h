#pragma once
#include "platform/Component.h"

class Unit;

// A child of a unit's object that shows its health; Unit::RefreshGauge hands the unit to it.
class UnitGauge : public engine::Component {
public:
    virtual void Refresh(const Unit& unit) = 0;
};
