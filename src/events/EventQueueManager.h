#pragma once
#include <functional>
#include <list>
#include <memory>

#include "events/GameEvent.h"

class BattleContext;

// Plays the battle events strictly one after another. The head of the queue is the event playing now;
// the queue owns its events until they end.
class EventQueueManager {
public:
    static EventQueueManager* instance;

    std::list<std::unique_ptr<GameEvent>> eventQueue;

    // A second construction is refused: it logs "Cannot reinstanciate EventQueueManager" and the new
    // object never becomes the instance. Use GetInstance().
    EventQueueManager();
    ~EventQueueManager();
    EventQueueManager(const EventQueueManager&) = delete;
    EventQueueManager& operator=(const EventQueueManager&) = delete;

    // The process-wide queue, made on first use.
    static EventQueueManager* GetInstance();

    // Empties the queue (the battle scene starts with a clean one).
    void Initialize();
    // Appends the event; returns it so the caller may keep configuring it.
    GameEvent* QueueEvent(std::unique_ptr<GameEvent> evt);
    // Inserts right after the head (the event playing, or about to play); on an empty queue appends.
    GameEvent* AddAfterCurrent(std::unique_ptr<GameEvent> evt);
    bool IsEmpty() const { return eventQueue.empty(); }
    size_t Count() const { return eventQueue.size(); }
    GameEvent* Current() const { return eventQueue.empty() ? nullptr : eventQueue.front().get(); }

    // One step: start the head if needed, update it with this step's time, drop it when it has ended.
    void Update(float elapsedTime);

    // The battle whose events the queue plays (set by its controller); null when none is under way.
    void SetContext(BattleContext* battle) { context = battle; }
    BattleContext* GetContext() const { return context; }

    // Called whenever an event starts (just before its Start), and for each event a MultiEvent starts.
    using Observer = std::function<void(const GameEvent&)>;
    static void SetObserver(Observer observer);
    static void NotifyStarted(const GameEvent& evt);

private:
    BattleContext* context = nullptr;
};
