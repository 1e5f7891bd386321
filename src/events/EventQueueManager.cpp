/*
 * Runs the event queue one step at a time, working on the head alone. New events can be added
 * while the head plays, since list insertions leave its iterator valid. Emptying the queue during
 * that time is the delicate case: the events are parked in a second list and freed after the step.
 */
#include "events/EventQueueManager.h"

#include "platform/Log.h"

EventQueueManager* EventQueueManager::instance = nullptr;

namespace {
EventQueueManager::Observer& TheObserver() {
    static EventQueueManager::Observer observer;
    return observer;
}
// Set while the head is being updated: an Initialize from inside an event must not free that event.
bool updating = false;
std::list<std::unique_ptr<GameEvent>> retired;
}  // namespace

EventQueueManager::EventQueueManager() {
    if (instance) {
        engine::Log::Error("Cannot reinstanciate EventQueueManager");
        return;
    }
    instance = this;
}

EventQueueManager::~EventQueueManager() {
    if (instance == this) instance = nullptr;
}

EventQueueManager* EventQueueManager::GetInstance() {
    if (!instance) new EventQueueManager();  // process-wide: registers itself and lives until exit
    return instance;
}

void EventQueueManager::Initialize() {
    if (updating) {
        // Splicing moves the list nodes themselves, so the event being updated stays alive at the
        // same address.
        retired.splice(retired.end(), eventQueue);
        return;
    }
    eventQueue.clear();
}

GameEvent* EventQueueManager::QueueEvent(std::unique_ptr<GameEvent> evt) {
    if (!evt) return nullptr;
    GameEvent* raw = evt.get();
    eventQueue.push_back(std::move(evt));
    return raw;
}

GameEvent* EventQueueManager::AddAfterCurrent(std::unique_ptr<GameEvent> evt) {
    if (!evt) return nullptr;
    GameEvent* raw = evt.get();
    if (eventQueue.empty()) {
        eventQueue.push_back(std::move(evt));
    } else {
        // Repeated calls play in reverse: with A at the head, adding B and then C gives A, C, B.
        eventQueue.insert(std::next(eventQueue.begin()), std::move(evt));
    }
    return raw;
}

void EventQueueManager::Update(float elapsedTime) {
    if (eventQueue.empty()) return;
    auto head = eventQueue.begin();
    GameEvent* evt = head->get();
    updating = true;
    if (!evt->HasStarted()) {
        NotifyStarted(*evt);
        evt->Start();
    }
    evt->Update(elapsedTime);
    updating = false;
    // The head now belongs to the retired list, so erasing it from the queue below would be
    // invalid. Events queued after the reset remain.
    if (!retired.empty()) {
        // The queue was emptied while the event played; it goes with the rest.
        retired.clear();
        return;
    }
    // The next event starts on the following step; leftover time is not carried over.
    if (evt->HasEnded()) eventQueue.erase(head);
}

void EventQueueManager::SetObserver(Observer observer) { TheObserver() = std::move(observer); }

void EventQueueManager::NotifyStarted(const GameEvent& evt) {
    if (auto& obs = TheObserver()) obs(evt);
}
