#pragma once
#include <memory>
#include <vector>

#include "events/GameEvent.h"

// Plays several events at once (a volley, a blast hitting several units): all start together, in list
// order, and the group ends at the step after which every one of them has ended.
class MultiEvent : public GameEvent {
public:
    std::vector<std::unique_ptr<GameEvent>> events;

    MultiEvent() = default;
    explicit MultiEvent(std::vector<std::unique_ptr<GameEvent>> evts) : events(std::move(evts)) {}

    // Adds an event to the group before it starts; returns it.
    GameEvent* Add(std::unique_ptr<GameEvent> evt);
    bool IsEmptyGroup() const { return events.empty(); }

    void Start() override;
    void Update(float elapsedTime) override;
    const char* Name() const override { return "MultiEvent"; }
    float Duration() const override;  // the longest of its events
    void Describe(nlohmann::json& out) const override;
};
