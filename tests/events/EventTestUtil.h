#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/EventQueueManager.h"
#include "events/GameEvent.h"
#include "support/BattleFixture.h"

namespace eventtest {

// Plays the controller's queue one fixed step per frame; returns the steps it took to empty, or -1.
inline int StepsUntilEmpty(battletest::BattleWorld& world, int maxSteps = 1000) {
    auto* queue = EventQueueManager::GetInstance();
    for (int i = 1; i <= maxSteps; ++i) {
        world.Step();
        if (queue->IsEmpty()) return i;
    }
    return -1;
}

// Feeds the queue directly (no engine frame) until it is empty; returns the steps, or -1.
inline int UpdatesUntilEmpty(float step = 0.02f, int maxSteps = 1000) {
    auto* queue = EventQueueManager::GetInstance();
    for (int i = 1; i <= maxSteps; ++i) {
        queue->Update(step);
        if (queue->IsEmpty()) return i;
    }
    return -1;
}

// A test event that records what the queue does to it and ends after a number of updates.
class ProbeEvent : public GameEvent {
public:
    struct Log {
        std::vector<std::string> lines;
    };
    ProbeEvent(std::string name_, Log& log_, int updates_ = 1) : name(std::move(name_)), log(log_), updates(updates_) {}
    std::string name;
    Log& log;
    int updates;
    int updated = 0;
    std::function<void()> onUpdate;

    void Start() override {
        MarkStarted();
        log.lines.push_back("start " + name);
    }
    void Update(float elapsedTime) override {
        if (ended) return;
        lifeTime += elapsedTime;
        log.lines.push_back("update " + name);
        if (onUpdate) onUpdate();
        if (++updated >= updates) End();
    }
    const char* Name() const override { return "ProbeEvent"; }
    float Duration() const override { return 0.0f; }
};

}  // namespace eventtest
