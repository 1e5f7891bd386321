#include "platform/World.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace engine {

namespace {
// Bumped whenever an object is (de)activated or re-parented, so cached activeInHierarchy answers stay right.
unsigned long long gHierarchyEpoch = 1;
}  // namespace


// ---- Transform ------------------------------------------------------------------------------

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 s = lossyScale();
    Vector3 scaled{local.x * s.x, local.y * s.y, local.z * s.z};
    return position() + RotateZ(scaled, rotation());
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition;
    return parent_->transform().TransformPoint(localPosition);
}

void Transform::SetPosition(Vector3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Transform& p = parent_->transform();
    Vector3 d = RotateZ(world - p.position(), -p.rotation());
    Vector3 s = p.lossyScale();
    localPosition = {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

float Transform::rotation() const {
    return parent_ ? parent_->transform().rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->transform().rotation() : worldDegrees;
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale;
    Vector3 p = parent_->transform().lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

Transform* Transform::parent() const { return parent_ ? &parent_->transform() : nullptr; }

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= static_cast<int>(children_.size())) return nullptr;
    return &children_[i]->transform();
}

Transform* Transform::Find(const std::string& childName) const {
    for (auto* c : children_)
        if (c->name == childName) return &c->transform();
    return nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? newParent->gameObject() : nullptr;
    if (np == parent_) return;
    ++gHierarchyEpoch;
    for (GameObject* p = np; p; p = p->transform().parent_)
        if (p == owner_) return;  // refuse cycles
    Vector3 world = position();
    float worldRot = rotation();
    if (parent_) {
        auto& sib = parent_->transform().children_;
        sib.erase(std::remove(sib.begin(), sib.end(), owner_), sib.end());
    }
    parent_ = np;
    if (np) np->transform().children_.push_back(owner_);
    if (worldPositionStays) {
        SetPosition(world);
        SetRotation(worldRot);
    }
    World::Get().WakeActivated(owner_);
}

// ---- GameObject -----------------------------------------------------------------------------

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {}

GameObject::~GameObject() {
    MarkDead();
    for (auto& c : components_) c.reset();
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    ++gHierarchyEpoch;
    active_ = active;
    if (active) World::Get().WakeActivated(this);
}

bool GameObject::activeInHierarchy() const {
    if (activeEpoch_ == gHierarchyEpoch) return activeCache_;
    bool active = active_ && (!transform_.parent_ || transform_.parent_->activeInHierarchy());
    activeCache_ = active;
    activeEpoch_ = gHierarchyEpoch;
    return active;
}

bool GameObject::IsPersistent() const {
    const GameObject* o = this;
    while (o->transform_.parent_) o = o->transform_.parent_;
    return o->persistent_;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    updateIdle_ = fixedIdle_ = false;
    components_.push_back(std::move(c));
    World::Get().Wake(this);
    World::Get().QueueStart(raw);
    raw->Awake();
}

void GameObject::RemoveComponent(Component* c) { World::Get().Destroy(c); }

GameObject* GameObject::FindWithTag(const std::string& t) { return World::Get().FindWithTag(t); }
GameObject* GameObject::Find(const std::string& n) { return World::Get().FindByName(n); }

// ---- World ----------------------------------------------------------------------------------

World& World::Get() {
    static World w;
    return w;
}

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(name));
    GameObject* o = objects_.back().get();
    o->slot_ = objects_.size() - 1;
    o->order_ = nextOrder_++;
    o->inUpdateWalk_ = o->inFixedWalk_ = true;
    updateWalk_.push_back(o);
    fixedWalk_.push_back(o);
    if (parent) o->transform().SetParent(parent, false);
    return o;
}

void World::MarkDestroyed(GameObject* obj) {
    if (obj->destroyed_) return;
    obj->destroyed_ = true;
    pending_.push_back(obj);
    for (auto* ch : obj->transform_.children_) MarkDestroyed(ch);
}

void World::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyed_ || !obj->IsAlive()) return;
    if (delay > 0.0f) {
        delayed_.push_back({obj->Life(), obj, delay});
        return;
    }
    MarkDestroyed(obj);
}

void World::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    c->destroyed_ = true;
    pendingComponents_.push_back(c);
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->transform_.parent_) obj->transform().SetParent(nullptr, true);
    obj->persistent_ = true;
}

void World::DestroySceneObjects() {
    for (auto& o : objects_)
        if (o && !o->transform_.parent_ && !o->persistent_) MarkDestroyed(o.get());
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [](const Delayed& d) { return !d.life->alive || !d.obj->IsPersistent(); }),
                   delayed_.end());
    FlushDestroyed();
    ForgetBlockedStarts();
}

// The next walk of the start queue looks at all of it and drops what belonged to destroyed objects.
void World::ForgetBlockedStarts() {
    startsBlocked_ = 0;
    startsDue_ = true;
}

void World::DestroyAll() {
    for (auto& o : objects_)
        if (o && !o->transform_.parent_) MarkDestroyed(o.get());
    delayed_.clear();
    FlushDestroyed();
    ForgetBlockedStarts();
}

void World::SetUnwatched(bool unwatched) {
    if (unwatched == unwatched_) return;
    unwatched_ = unwatched;
    // Objects left out as idle may have steps to run again: every object goes back into the walks, which
    // find the idle ones anew.
    updateWalk_.clear();
    fixedWalk_.clear();
    woken_.clear();
    for (auto& o : objects_) {
        if (!o || o->destroyed_) continue;
        o->updateIdle_ = o->fixedIdle_ = false;
        o->updateAsleep_ = o->fixedAsleep_ = false;
        o->inUpdateWalk_ = o->inFixedWalk_ = true;
        updateWalk_.push_back(o.get());
        fixedWalk_.push_back(o.get());
    }
}

void World::QueueStart(Component* c) {
    if (walkingStarts_ && startsFresh_ == kNoFresh) startsFresh_ = startQueue_.size();
    startQueue_.emplace_back(c);
    startsDue_ = true;
}

void World::Wake(GameObject* obj) {
    if (obj->inUpdateWalk_ && obj->inFixedWalk_) return;
    woken_.push_back(obj);
}

// Woken objects join the walks between walks only: one woken during a walk has nothing to run yet (its new
// component starts first), so leaving it out of that walk changes nothing.
void World::ListWoken() {
    if (woken_.empty()) return;
    auto byOrder = [](const GameObject* a, const GameObject* b) { return a->order_ < b->order_; };
    for (GameObject* o : woken_) {
        if (o->destroyed_) continue;
        if (!o->inUpdateWalk_) {
            o->inUpdateWalk_ = true;
            updateWalk_.insert(std::upper_bound(updateWalk_.begin(), updateWalk_.end(), o, byOrder), o);
        }
        if (!o->inFixedWalk_) {
            o->inFixedWalk_ = true;
            fixedWalk_.insert(std::upper_bound(fixedWalk_.begin(), fixedWalk_.end(), o, byOrder), o);
        }
    }
    woken_.clear();
}

void World::WakeActivated(GameObject* obj) {
    if (obj->destroyed_) return;
    if (obj->startWaits_) {
        obj->startWaits_ = false;
        startsDue_ = startsWoken_ = true;
        startsBlocked_ = 0;
    }
    if (obj->updateAsleep_) {
        obj->updateAsleep_ = false;
        if (!obj->inUpdateWalk_) Relist(updateWalk_, obj);
    }
    if (obj->fixedAsleep_) {
        obj->fixedAsleep_ = false;
        if (!obj->inFixedWalk_) Relist(fixedWalk_, obj);
    }
    for (GameObject* ch : obj->transform_.children_) WakeActivated(ch);
}

void World::Relist(std::vector<GameObject*>& walk, GameObject* obj) {
    (&walk == &fixedWalk_ ? obj->inFixedWalk_ : obj->inUpdateWalk_) = true;
    auto byOrder = [](const GameObject* a, const GameObject* b) { return a->order_ < b->order_; };
    auto at = walk.insert(std::upper_bound(walk.begin(), walk.end(), obj, byOrder), obj);
    if (walking_ != &walk) return;
    // The walk under way visits it if it comes after the object being stepped, as it would have before.
    if (static_cast<size_t>(at - walk.begin()) <= walkIndex_) ++walkIndex_;
    ++walkEnd_;
}

void World::UnlistDestroyed() {
    auto gone = [](const GameObject* o) { return o->destroyed_; };
    std::erase_if(updateWalk_, gone);
    std::erase_if(fixedWalk_, gone);
    std::erase_if(woken_, gone);
}

// A waiting component can start once its object is active in the hierarchy (its object or an ancestor
// activated or moved, which wakes it) or once it is enabled (a plain flag, so a queue holding a disabled
// component is walked every time).
void World::RunPendingStarts() {
    if (!startsDue_) return;
    // Only components that have not started are visited; one on an inactive object or disabled waits
    // in the queue until it can start. Starting may add components; they start in the same call.
    // The front of the queue known to wait on inactive objects is left where it is: walked, it would only be
    // put back in the same order ahead of everything else.
    bool waitsOnEnabled = false, settled = true;
    for (int pass = 0; pass < 8 && startQueue_.size() > startsBlocked_; ++pass) {
        std::vector<Ref<Component>>& queue = startScratch_;
        queue.assign(std::make_move_iterator(startQueue_.begin() + static_cast<std::ptrdiff_t>(startsBlocked_)),
                     std::make_move_iterator(startQueue_.end()));
        startQueue_.resize(startsBlocked_);
        startsWoken_ = false;
        startsFresh_ = kNoFresh;
        walkingStarts_ = true;
        waitsOnEnabled = false;
        bool any = false;
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c || c->started_ || c->destroyed_) continue;
            GameObject* o = c->owner_;
            if (!o || o->destroyed_) continue;
            if (!c->enabled || !o->activeInHierarchy()) {
                if (!c->enabled) {
                    waitsOnEnabled = true;
                    if (startsFresh_ == kNoFresh) startsFresh_ = startQueue_.size();
                } else {
                    o->startWaits_ = true;
                }
                startQueue_.push_back(std::move(ref));
                continue;
            }
            c->started_ = true;
            any = true;
            c->Start();
        }
        walkingStarts_ = false;
        queue.clear();
        // What waits from here on: all of it, unless an object was activated meanwhile; up to the first
        // component queued during the walk or waiting on its enabled flag.
        startsBlocked_ = startsWoken_ ? 0 : std::min(startsFresh_, startQueue_.size());
        settled = !any;
        if (settled) break;
    }
    // A queue left mid-way by the pass limit is looked at again on the next call.
    startsDue_ = waitsOnEnabled || (!settled && startQueue_.size() > startsBlocked_);
}

// Calls `step` on every started, enabled component of every active object, in creation order. Objects made
// during the walk wait for the next one; an object destroyed by its own component stops there. Components
// whose step is the empty default are skipped after their first call, and objects with nothing but those.
template <bool Fixed, class Step>
void World::ForEachLiveComponent(Step step) {
    ListWoken();
    std::vector<GameObject*>& walk = Fixed ? fixedWalk_ : updateWalk_;
    bool anyIdle = false;
    walking_ = &walk;
    walkEnd_ = walk.size();
    for (walkIndex_ = 0; walkIndex_ < walkEnd_ && walkIndex_ < walk.size(); ++walkIndex_) {
        GameObject* o = walk[walkIndex_];
        bool& objectIdle = Fixed ? o->fixedIdle_ : o->updateIdle_;
        if (objectIdle) {
            anyIdle = true;
            continue;
        }
        if (o->IsDestroyed()) continue;
        bool& asleep = Fixed ? o->fixedAsleep_ : o->updateAsleep_;
        asleep = !o->activeInHierarchy();
        if (asleep) {
            anyIdle = true;
            continue;
        }
        bool allIdle = true;
        for (size_t k = 0; k < o->components().size(); ++k) {
            Component* c = o->components()[k].get();
            if (!c->HasStarted() || !c->IsAlive() || !c->enabled || c->destroyed_) {
                allIdle = false;
                continue;
            }
            bool& none = Fixed ? c->noFixedUpdate_ : c->noUpdate_;
            if (none || (unwatched_ && c->presentationOnly_)) continue;
            step(c);
            if (o->IsDestroyed()) {
                allIdle = false;
                break;
            }
            if (!none) allIdle = false;
        }
        if (allIdle) {
            objectIdle = true;
            anyIdle = true;
        }
    }
    walking_ = nullptr;
    if (!anyIdle) return;
    // Idle objects leave the walk until a new component wakes them (their flags are reset then), inactive
    // ones until they are activated.
    std::erase_if(walk, [](GameObject* o) {
        bool idle = Fixed ? o->fixedIdle_ || o->fixedAsleep_ : o->updateIdle_ || o->updateAsleep_;
        if (idle) (Fixed ? o->inFixedWalk_ : o->inUpdateWalk_) = false;
        return idle;
    });
}

void World::FixedUpdateAll() { ForEachLiveComponent<true>([](Component* c) { c->FixedUpdate(); }); }

void World::UpdateAll() { ForEachLiveComponent<false>([](Component* c) { c->Update(); }); }

bool World::IsPendingRemoval(const Component* c) { return c->destroyed_; }

void World::FlushDestroyed(float scaledDelta) {
    // With no game time passing nothing falls due; entries of objects already gone are dropped next time.
    if (!delayed_.empty() && scaledDelta > 0.0f) {
        std::vector<Delayed> due;
        size_t kept = 0;
        for (size_t i = 0; i < delayed_.size(); ++i) {
            Delayed& d = delayed_[i];
            d.remaining -= scaledDelta;
            if (!d.life->alive) continue;
            if (d.remaining <= 0.0f) {
                due.push_back(std::move(d));
                continue;
            }
            if (kept != i) delayed_[kept] = std::move(d);
            ++kept;
        }
        delayed_.resize(kept);
        for (auto& d : due)
            if (d.life->alive) MarkDestroyed(d.obj);
    }
    // Components removed on their own.
    while (!pendingComponents_.empty()) {
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (Component* c : comps) {
            GameObject* o = c->owner_;
            if (!o || o->destroyed_) continue;  // goes with its object
            c->OnDestroy();
            auto& v = o->components_;
            v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; }), v.end());
        }
    }
    // OnDestroy hooks may destroy more objects; loop until settled.
    for (int guard = 0; !pending_.empty() && guard < 64; ++guard) {
        auto batch = std::move(pending_);
        pending_.clear();
        for (GameObject* o : batch)
            for (auto& c : o->components_) c->OnDestroy();
        for (GameObject* o : batch) {
            o->MarkDead();
            for (auto& c : o->components_) c->destroyed_ = true;
        }
        for (GameObject* o : batch) {
            if (o->transform_.parent_ && !o->transform_.parent_->destroyed_) {
                auto& sib = o->transform_.parent_->transform_.children_;
                sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
            }
        }
        UnlistDestroyed();
        for (GameObject* o : batch) DeleteObject(o);
    }
    if (holes_ * 2 <= objects_.size()) return;
    std::erase_if(objects_, [](const auto& p) { return !p; });
    holes_ = 0;
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
}

void World::DeleteObject(GameObject* obj) {
    objects_[obj->slot_].reset();
    ++holes_;
}

void World::ForEach(const std::function<void(GameObject&)>& fn) const {
    size_t n = objects_.size();
    for (size_t i = 0; i < n && i < objects_.size(); ++i)
        if (objects_[i] && !objects_[i]->destroyed_) fn(*objects_[i]);
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->transform_.parent_ && !o->destroyed_) out.push_back(o.get());
    return out;
}

GameObject* World::FindWithTag(const std::string& t) const {
    for (auto& o : objects_)
        if (o && !o->destroyed_ && o->tag == t) return o.get();
    return nullptr;
}

GameObject* World::FindByName(const std::string& n) const {
    for (auto& o : objects_)
        if (o && !o->destroyed_ && o->name == n) return o.get();
    return nullptr;
}

}  // namespace engine
