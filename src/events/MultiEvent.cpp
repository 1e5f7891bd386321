/*
 * Plays its events side by side, announcing each to the queue manager just before starting it. The
 * group owns them, so the pointer Add returns must not be used after the group is gone.
 */
#include "events/MultiEvent.h"

#include <algorithm>

#include "events/EventQueueManager.h"

GameEvent* MultiEvent::Add(std::unique_ptr<GameEvent> evt) {
    if (!evt) return nullptr;
    GameEvent* raw = evt.get();
    events.push_back(std::move(evt));
    return raw;
}

void MultiEvent::Start() {
    MarkStarted();
    for (auto& e : events) {
        EventQueueManager::NotifyStarted(*e);
        e->Start();
    }
    // An empty group ends at once, without waiting for an update.
    if (events.empty()) End();
}

void MultiEvent::Update(float elapsedTime) {
    if (ended) return;
    lifeTime += elapsedTime;
    bool allEnded = true;
    // By index: an event may add to the group while it plays.
    for (size_t i = 0; i < events.size(); ++i) {
        // The event's own address is taken, since growing the vector moves its slots but not the
        // events.
        GameEvent* e = events[i].get();
        // An event added during play starts here and, unless it ends at once, gets its first
        // update in the same step.
        if (!e->HasStarted()) {
            EventQueueManager::NotifyStarted(*e);
            e->Start();
        }
        if (!e->HasEnded()) e->Update(elapsedTime);
        if (!e->HasEnded()) allEnded = false;
    }
    if (allEnded) End();
}

float MultiEvent::Duration() const {
    float d = 0.0f;
    for (auto& e : events) d = std::max(d, e->Duration());
    return d;
}

void MultiEvent::Describe(nlohmann::json& out) const {
    GameEvent::Describe(out);
    out["count"] = events.size();
}
