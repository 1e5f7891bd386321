/*
 * Holds changes in first-in, first-out order for the next planning phase to show. QueueEvent
 * appends at the back and ShiftEvent takes from the front, so events come out as they were queued,
 * while Reset drops whatever is left.
 */
#include "battle/PreBattleQueue.h"

#include <string>

#include "platform/Log.h"

PreBattleQueue* PreBattleQueue::instance = nullptr;

std::string_view PreBattleEvent::GetTypeName(EventType type) {
    switch (type) {
        case EventType::NEW_UNIT: return "NEW_UNIT";
        case EventType::UPGRADE_UNIT_SLOT: return "UPGRADE_UNIT_SLOT";
        case EventType::UPGRADE_UNIT_MAP: return "UPGRADE_UNIT_MAP";
        case EventType::NEW_RELIC: return "NEW_RELIC";
    }
    return "UNKNOWN";
}

PreBattleQueue::PreBattleQueue() {
    if (instance) engine::Log::Error("Cannot reinstanciate PreBattleQueue");
}

PreBattleQueue& PreBattleQueue::GetInstance() {
    // Assigned only after the constructor returns, so the constructor still sees null here and
    // logs no error.
    if (!instance) instance = new PreBattleQueue();  // lives for the whole process
    return *instance;
}

void PreBattleQueue::QueueEvent(PreBattleEvent::EventType eventType, nlohmann::json data) {
    queue.emplace_back(eventType, std::move(data));
}

std::optional<PreBattleEvent> PreBattleQueue::ShiftEvent() {
    engine::Log::Info("ShiftEvent queue size" + std::to_string(queue.size()));
    if (queue.empty()) return std::nullopt;
    engine::Log::Info("ShiftEvent queue size" + std::string(PreBattleEvent::GetTypeName(queue.front().eventType)));
    // Moved out before pop_front, which destroys the stored element.
    PreBattleEvent first = std::move(queue.front());
    queue.pop_front();
    return first;
}

void PreBattleQueue::Reset() { queue.clear(); }
