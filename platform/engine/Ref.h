#pragma once
// Weak handles. Every engine object (scene objects and their components) carries a lifeline that
// is cut when the object is destroyed at the end of a frame; a Ref reads as gone from then on.
// Nothing outside the engine holds an owning pointer to an engine object.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Engine {

struct Lifeline {
    bool alive = true;
};

// Thrown when code reaches through a handle whose target is gone. The engine catches it around
// every callback, logs it and goes on with the frame.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EngineObject {
public:
    EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject();

    bool IsAlive() const { return lifeline_->alive; }
    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }
    uint64_t instanceId() const { return id_; }

protected:
    void CutLifeline() { lifeline_->alive = false; }

private:
    friend class World;
    std::shared_ptr<Lifeline> lifeline_;
    uint64_t id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const EngineObject*>(target)->lifeline();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw MissingReferenceError("reference to a destroyed or missing object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    // True when the handle once pointed at something that has since been destroyed.
    bool IsDestroyed() const { return life_ && !life_->alive; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    std::shared_ptr<Lifeline> life_;
    T* ptr_ = nullptr;
};

// Casts a handle to a subclass, like dynamic_cast on the target.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace Engine
