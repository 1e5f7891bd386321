#pragma once
#include <deque>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

// One change since the last battle that the next battle's planning phase points out (a slot pulses, a cell
// sparkles, a relic icon pulses). Drawing only: the change itself was applied when it was chosen.
class PreBattleEvent {
public:
    enum class EventType : int32_t { NEW_UNIT = 0, UPGRADE_UNIT_SLOT = 1, UPGRADE_UNIT_MAP = 2, NEW_RELIC = 3 };

    EventType eventType = EventType::NEW_UNIT;
    nlohmann::json data;  // "unitType"; "xOffset", "yOffset" for a board upgrade; "relicId" for a relic

    PreBattleEvent(EventType eventType_, nlohmann::json data_) : eventType(eventType_), data(std::move(data_)) {}

    static std::string_view GetTypeName(EventType type);
};

// The in-memory queue of those changes: made on first use, kept across scenes, never saved.
class PreBattleQueue {
public:
    static PreBattleQueue& GetInstance();

    void QueueEvent(PreBattleEvent::EventType eventType, nlohmann::json data);
    // The oldest event, removed from the queue; none when empty. Logs the queue size, then the event's type.
    std::optional<PreBattleEvent> ShiftEvent();
    void Reset();
    size_t Count() const { return queue.size(); }

private:
    PreBattleQueue();
    PreBattleQueue(const PreBattleQueue&) = delete;
    PreBattleQueue& operator=(const PreBattleQueue&) = delete;

    static PreBattleQueue* instance;
    std::deque<PreBattleEvent> queue;
};
