#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class GameObject;

// Position, scale and z rotation relative to a parent object.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vector3 localPosition;
    Vector3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about z, counter-clockwise

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    Transform* Find(const std::string& childName) const;  // direct children by name
    GameObject* gameObject() const { return owner_; }

    // Maps a point from this transform's local space to world space.
    Vector3 TransformPoint(Vector3 local) const;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
};

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Active in the hierarchy: this object and all its parents active.
    bool activeInHierarchy() const;
    bool activeSelf() const { return active_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    bool IsPersistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Searches this object, then its children depth-first.
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : transform_.children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* ch : transform_.children_) ch->GetComponentsInChildren<T>(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void RemoveComponent(Component* c);

    // Finds the first object in the world with that tag or name.
    static GameObject* FindWithTag(const std::string& tag);
    static GameObject* Find(const std::string& name);

private:
    friend class World;
    friend class Transform;
    void AttachComponent(std::unique_ptr<Component> c);

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    mutable bool activeCache_ = true;         // activeInHierarchy as last computed
    mutable unsigned long long activeEpoch_ = 0;  // the hierarchy epoch it was computed in
    bool destroyed_ = false;   // destruction requested
    bool persistent_ = false;  // survives scene loads (root objects only)
    bool updateIdle_ = false;  // every component was seen to have no Update (reset when one is added)
    bool fixedIdle_ = false;   // the same for FixedUpdate
    bool inUpdateWalk_ = false;  // listed in the world's walk of updates
    bool inFixedWalk_ = false;   // the same for fixed steps
    bool updateAsleep_ = false;  // left out of the update walk while inactive (activation wakes it)
    bool fixedAsleep_ = false;   // the same for fixed steps
    bool startWaits_ = false;    // a component of it waits to start until it is active
    unsigned long long order_ = 0;  // creation sequence: the walks visit objects in this order
    size_t slot_ = 0;               // index in the world's list of objects
};

inline Transform& Component::transform() const { return owner_->transform(); }

}  // namespace engine
