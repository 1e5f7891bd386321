/*
 * Holds what the events share: access to the current battle through the queue, and the JSON
 * helpers for describing themselves. Derived events call Describe here first and then add their
 * own fields.
 */
#include "events/GameEvent.h"

#include "battle/Unit.h"
#include "battle/UnitDescription.h"
#include "events/EventQueueManager.h"
#include "events/EventUtil.h"
#include "platform/GameObject.h"

namespace {
GameEvent::UnitIdHook& IdHook() {
    // Created on first use, so it is ready whenever SetUnitIdHook is called.
    static GameEvent::UnitIdHook hook;
    return hook;
}
}  // namespace

void GameEvent::Describe(nlohmann::json& out) const {
    out["event"] = Name();
    out["duration"] = Duration();
}

void GameEvent::SetUnitIdHook(UnitIdHook hook) { IdHook() = std::move(hook); }

BattleContext* GameEvent::Context() { return EventQueueManager::GetInstance()->GetContext(); }

int GameEvent::UnitId(const Unit* unit) {
    auto& hook = IdHook();
    // Yields 0 when no hook is set or the unit is null, so 0 cannot be relied on as a real id.
    return hook && unit ? hook(unit) : 0;
}

nlohmann::json GameEvent::DescribeUnit(const Unit* unit) {
    if (!unit) return nullptr;
    return {{"id", UnitId(unit)},
            {"type", std::string(UnitDescription::GetTypeName(static_cast<UnitDescription::units>(unit->unitType)))},
            {"team", unit->team}};
}

nlohmann::json GameEvent::DescribeCell(engine::Vector3 world) {
    Vector2Int c = eventutil::WorldToCell(world);
    return {{"x", c.x}, {"y", c.y}};
}

nlohmann::json GameEvent::DescribeObject(const engine::GameObject* obj) {
    if (!obj || obj->IsDestroyed()) return nullptr;
    if (auto* u = obj->GetComponent<Unit>()) return DescribeUnit(u);
    // An object without a unit is described by its cell: at (3.2, 1) with no board, the tile is x
    // 3, y 1.
    return {{"tile", DescribeCell(obj->transform().position())}};
}
