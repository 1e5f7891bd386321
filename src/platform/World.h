#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace engine {

// Owns every scene object and drives their components.
class World {
public:
    static World& Get();

    GameObject* CreateObject(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Destruction takes effect at the end of the current step; with a delay, after that much game time.
    void Destroy(GameObject* obj, float delay = 0.0f);
    void Destroy(Component* c);
    // Keeps a root object (and its children) alive across scene loads.
    void DontDestroyOnLoad(GameObject* obj);

    // Destroys every object that is not persistent (a scene load) or every object (tests, shutdown).
    void DestroySceneObjects();
    void DestroyAll();

    // No one sees or hears the world (the battle sandbox): presentation-only steps are left out.
    void SetUnwatched(bool unwatched);
    bool IsUnwatched() const { return unwatched_; }

    void RunPendingStarts();
    void QueueStart(Component* c);
    void FixedUpdateAll();
    void UpdateAll();
    // Removes objects whose destruction was requested; delayed ones count down by `scaledDelta`.
    void FlushDestroyed(float scaledDelta = 0.0f);

    size_t ObjectCount() const { return objects_.size() - holes_; }
    static bool IsPendingRemoval(const Component* c);
    // Visits live objects in creation order (objects created during the walk are not visited).
    void ForEach(const std::function<void(GameObject&)>& fn) const;
    std::vector<GameObject*> Roots() const;
    GameObject* FindWithTag(const std::string& tag) const;
    GameObject* FindByName(const std::string& name) const;

private:
    friend class GameObject;
    friend class Transform;
    template <bool Fixed, class Step>
    void ForEachLiveComponent(Step step);
    World() = default;
    void MarkDestroyed(GameObject* obj);
    // An idle object that gained a component goes back into the walks.
    void Wake(GameObject* obj);
    // Objects left out while inactive go back into the walks once they may be active: `obj` was activated
    // or moved to another parent, so it and everything under it.
    void WakeActivated(GameObject* obj);
    void Relist(std::vector<GameObject*>& walk, GameObject* obj);
    void DeleteObject(GameObject* obj);
    void ForgetBlockedStarts();
    void ListWoken();
    void UnlistDestroyed();

    // The walks visit only the objects that may still have a step to run, in creation order: a scene holds
    // hundreds of tiles and pictures with no step at all, and hidden panels that wait to be shown.
    std::vector<GameObject*> updateWalk_, fixedWalk_;
    // The walk under way (null between walks), where it stands and where it stops: an object woken during a
    // walk joins it where its creation order puts it, as if it had never left.
    std::vector<GameObject*>* walking_ = nullptr;
    size_t walkIndex_ = 0, walkEnd_ = 0;
    std::vector<GameObject*> woken_;
    bool unwatched_ = false;
    unsigned long long nextOrder_ = 1;
    // The start queue is walked again only when something could have changed for its waiting components:
    // one was queued, one waits on its enabled flag, or an object one waits on may have become active.
    bool startsDue_ = true;
    // The first `startsBlocked_` entries of the queue wait on inactive objects and stay so until one is woken.
    static constexpr size_t kNoFresh = static_cast<size_t>(-1);
    size_t startsBlocked_ = 0;
    size_t startsFresh_ = kNoFresh;  // during a walk: where the first entry that must be looked at again went
    bool startsWoken_ = false;       // an object a waiting component belongs to was activated
    bool walkingStarts_ = false;
    std::vector<Ref<Component>> startScratch_;

    // In creation order; a destroyed object leaves a null behind until enough of them are there to compact
    // (one removal never walks the whole list).
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t holes_ = 0;
    std::vector<GameObject*> pending_;
    struct Delayed {
        std::shared_ptr<LifeToken> life;
        GameObject* obj;
        float remaining;
    };
    std::vector<Delayed> delayed_;
    std::vector<Component*> pendingComponents_;
    std::vector<Ref<Component>> startQueue_;  // components that have not started yet
};

// Unity-style shorthands used all over the game.
inline GameObject* CreateObject(const std::string& name = "GameObject", Transform* parent = nullptr) {
    return World::Get().CreateObject(name, parent);
}
inline void Destroy(GameObject* obj, float delay = 0.0f) { World::Get().Destroy(obj, delay); }
inline void Destroy(Component* c) { World::Get().Destroy(c); }

}  // namespace engine
