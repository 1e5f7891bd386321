#pragma once
#include <memory>
#include <vector>

#include "effects/StatusEffect.h"

// Makes the effects that take no argument by their kind, for code that names an effect by kind (a relic
// rule, a setup file). A new such effect is one class and one row in the table.
class StatusEffectFactory {
public:
    // A new effect of that kind; null, with a log line, for a kind without a row.
    static std::unique_ptr<StatusEffect> Create(StatusEffect::effect kind);
    static bool CanCreate(StatusEffect::effect kind);
    // The kinds with a row, in table order.
    static std::vector<StatusEffect::effect> Kinds();
};
