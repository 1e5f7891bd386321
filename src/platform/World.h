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

    void RunPendingStarts();
    void QueueStart(Component* c);
    void FixedUpdateAll();
    void UpdateAll();
    // Removes objects whose destruction was requested; delayed ones count down by `scaledDelta`.
    void FlushDestroyed(float scaledDelta = 0.0f);

    size_t ObjectCount() const { return objects_.size(); }
    static bool IsPendingRemoval(const Component* c);
    // Visits live objects in creation order (objects created during the walk are not visited).
    void ForEach(const std::function<void(GameObject&)>& fn) const;
    std::vector<GameObject*> Roots() const;
    GameObject* FindWithTag(const std::string& tag) const;
    GameObject* FindByName(const std::string& name) const;

private:
    template <bool Fixed, class Step>
    void ForEachLiveComponent(Step step);
    World() = default;
    void MarkDestroyed(GameObject* obj);

    std::vector<std::unique_ptr<GameObject>> objects_;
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
