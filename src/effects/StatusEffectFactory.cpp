/*
 * Creates status effects through a table that pairs each kind with a function making its class.
 * Create, CanCreate and Kinds all read that one table, so they cannot disagree.
 */
#include "effects/StatusEffectFactory.h"

#include <string>

#include "effects/BatteryEffect.h"
#include "effects/DodgeEffect.h"
#include "effects/StatusKind.h"
#include "effects/ToughenUpEffect.h"
#include "platform/Log.h"

namespace {

using Kind = StatusEffect::effect;

struct Row {
    Kind kind;
    std::unique_ptr<StatusEffect> (*make)();
};

// Returns the base pointer so that each instance has the signature Row::make needs; T must be
// constructible without arguments.
template <class T>
std::unique_ptr<StatusEffect> Make() {
    return std::make_unique<T>();
}

constexpr Row kRows[] = {
    {Kind::DODGE, &Make<DodgeEffect>},
    {Kind::TOUGH, &Make<ToughenUpEffect>},
    {Kind::BATTERY, &Make<BatteryEffect>},
};

// Null means no row; the pointer aims into the static table and must not be freed.
const Row* Find(Kind kind) {
    for (const Row& row : kRows)
        if (row.kind == kind) return &row;
    return nullptr;
}

}  // namespace

std::unique_ptr<StatusEffect> StatusEffectFactory::Create(Kind kind) {
    if (const Row* row = Find(kind)) return row->make();
    engine::Log::Warning("No status effect can be made of kind " + std::string(StatusEffect::GetName(kind)));
    return nullptr;
}

bool StatusEffectFactory::CanCreate(Kind kind) { return Find(kind) != nullptr; }

std::vector<Kind> StatusEffectFactory::Kinds() {
    std::vector<Kind> kinds;
    for (const Row& row : kRows) kinds.push_back(row.kind);
    return kinds;
}
