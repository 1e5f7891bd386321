#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Object.h"

class GameEvent;
class GridManager;
class Unit;

// Writes down what a sandbox battle shows: every event as it starts, numbered units, and the board.
//
// Units are numbered from 1 in the order they appear on the board (creation order: the board appends every
// unit it makes). An id belongs to one object for the whole battle, even after the object is gone.
class SandboxLog {
public:
    explicit SandboxLog(GridManager* board);
    ~SandboxLog();
    SandboxLog(const SandboxLog&) = delete;
    SandboxLog& operator=(const SandboxLog&) = delete;

    // Starts listening to the event queue and answering the events' unit-id questions; Detach undoes both.
    void Attach();
    void Detach();

    // Where started events are written from now on (a JSON array); null drops them.
    void WriteEventsTo(nlohmann::json* events) { events_ = events; }
    // Called just before an event's description is written (the sandbox opens a turn's record here).
    using BeforeEvent = std::function<void()>;
    void SetBeforeEvent(BeforeEvent hook) { beforeEvent_ = std::move(hook); }

    // Gives ids to units that joined the board since the last call, in board order.
    void NoteNewUnits();
    // The unit's id; a unit never seen before gets the next one.
    int IdOf(const Unit* unit);

    // {"id", "type", "team", "x", "y", "health", "maxHealth", "strength", "range", "effects"}.
    nlohmann::json DescribeUnitState(Unit& unit);
    // Every unit on the board whose object still exists, in board order.
    nlohmann::json BoardUnits();

    // Game times are floats: written as the short decimals they stand for (0.14, not 0.14000000059604645).
    static void RoundFloats(nlohmann::json& value);

private:
    void OnEventStarted(const GameEvent& evt);

    engine::Ref<GridManager> board_;
    nlohmann::json* events_ = nullptr;
    BeforeEvent beforeEvent_;
    bool attached_ = false;
    // Keyed by the object's life token: held here, a token is never reused for a later object.
    std::unordered_map<const engine::LifeToken*, int> ids_;
    std::vector<std::shared_ptr<engine::LifeToken>> tokens_;
};
