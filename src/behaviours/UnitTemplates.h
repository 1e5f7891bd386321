#pragma once
#include "battle/UnitDescription.h"

// Registers the object template of every unit type that has a behaviour, under the template path of its
// catalogue record ("Prefabs/Units/Soldier", ...). Safe to call more than once.
void RegisterUnitTemplates();

// Whether units of this type can be made: the type has a behaviour class.
bool HasBehaviour(UnitDescription::units type);
