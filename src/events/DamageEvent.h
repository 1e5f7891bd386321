#pragma once
// Direct damage is a DamageUnitEvent; this name is kept for code that says "damage event".
#include "events/DamageUnitEvent.h"
using DamageEvent = DamageUnitEvent;
