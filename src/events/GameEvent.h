#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace engine {
class GameObject;
}
class BattleContext;
class Unit;

// One step of a turn's replay. The queue starts the event when it reaches the head, updates it at every
// fixed step and drops it once it has ended. Every event counts its own lifeTime up in Update.
class GameEvent {
public:
    bool ended = false;
    bool started = false;
    float lifeTime = 0.0f;

    GameEvent() = default;
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;
    virtual ~GameEvent() = default;

    // Virtual operations, in slot order.
    virtual void Start() = 0;                   // sets started, resets lifeTime
    virtual void Update(float elapsedTime) = 0;  // called at every step while at the head

    void End() { ended = true; }
    bool HasEnded() const { return ended; }
    bool HasStarted() const { return started; }

    // Class name as the battle log shows it ("AttackEvent").
    virtual const char* Name() const = 0;
    // Nominal duration in game time (what the event holds the queue for when nothing interrupts it).
    virtual float Duration() const = 0;
    // Writes {"event": Name(), "duration": Duration()} plus the event's own keys (source, target, unit,
    // strength, amount, to, cell, from, animation, sprite, effect); only the keys the event has.
    virtual void Describe(nlohmann::json& out) const;

    // The battle sandbox numbers units; events ask this hook for the id they print (default 0).
    using UnitIdHook = std::function<int(const Unit*)>;
    static void SetUnitIdHook(UnitIdHook hook);
    static int UnitId(const Unit* unit);

    // {"id", "type", "team"} for a unit's object, {"tile": {"x", "y"}} for any other object, null when gone.
    static nlohmann::json DescribeObject(const engine::GameObject* obj);
    static nlohmann::json DescribeUnit(const Unit* unit);
    // {"x", "y"} of the board cell nearest to a world point.
    static nlohmann::json DescribeCell(engine::Vector3 world);

    // The battle the queue plays this event for; null when none is under way.
    static BattleContext* Context();

protected:
    // Common Start bookkeeping: started set, lifeTime 0.
    void MarkStarted() {
        started = true;
        lifeTime = 0.0f;
    }
};
