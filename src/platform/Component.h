#pragma once
#include "platform/Object.h"

namespace engine {

class GameObject;
class Transform;

// Base of every behaviour attached to a scene object.
// Order: Awake when added; Start once before the first FixedUpdate or Update; OnDestroy when the object goes.
class Component : public Object {
public:
    ~Component() override = default;

    virtual void Awake() {}
    virtual void Start() {}
    // The empty defaults mark the component as having no such step, so the walks stop calling it. An override
    // must therefore never call these base versions.
    virtual void Update() { noUpdate_ = true; }
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void OnDestroy() {}

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    bool enabled = true;
    bool HasStarted() const { return started_; }
    bool IsPresentationOnly() const { return presentationOnly_; }

protected:
    // For components whose steps change only what is seen or heard (frames, gauges, counters, tweens, sound
    // volumes): with no one watching, the world leaves those steps out. Never for anything rules, routines,
    // input or object lifetimes depend on. Call it in the constructor.
    void MarkPresentationOnly() { presentationOnly_ = true; }
private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool started_ = false;
    bool destroyed_ = false;
    bool noUpdate_ = false;
    bool noFixedUpdate_ = false;
    bool presentationOnly_ = false;
};

}  // namespace engine
