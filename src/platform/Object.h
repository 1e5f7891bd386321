#pragma once
#include <memory>

namespace engine {

// Every engine object carries a life token; handles check it, so a destroyed object reads as gone
// and no pointer to it is ever followed.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
};

// A handle that reads as null once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : ptr_(obj), life_(obj ? obj->Life() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.Raw()), life_(other.Token()) {}

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { ptr_ = nullptr; life_.reset(); }

    // For conversions between handle types only.
    T* Raw() const { return ptr_; }
    const std::shared_ptr<LifeToken>& Token() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

// True when the pointer is null or its object has been destroyed (call only with pointers from a Ref).
template <class T>
bool IsGone(const Ref<T>& r) {
    return !r;
}

}  // namespace engine
