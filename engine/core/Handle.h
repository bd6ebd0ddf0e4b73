#pragma once
// Non-owning references that read as empty once their target is destroyed. Game code keeps these
// instead of raw pointers, so "is that object still there?" is a plain test.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/ProgrammerError.h"

namespace engine {

class World;

struct LifeToken {
    bool alive = true;
};

// Base of everything the world can destroy: scene objects and components.
class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    // False from the moment destruction is requested, although the memory lives to the end of the frame.
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

private:
    friend class World;
    void MarkDead() { life_->alive = false; }

    std::shared_ptr<LifeToken> life_;
};

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(U* p) : ptr_(p), life_(p ? p->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : ptr_(o.Raw()), life_(o.Token()) {}

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    // Reaching through an empty or dead handle is a mistake in the caller (test it or use Get()); it
    // stops with the handle's type named instead of running into freed memory or a null object.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Identity regardless of liveness: lets a component clear a static slot that names it while it is
    // being destroyed.
    T* Raw() const { return ptr_; }
    bool Is(const T* p) const { return ptr_ == p && p != nullptr; }
    const std::shared_ptr<LifeToken>& Token() const { return life_; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* Checked() const {
        T* p = Get();
        if (!p) {
            FatalProgrammerError(std::string(ptr_ ? "a dead" : "an empty") + " Handle<" +
                                 TypeName(typeid(T)) + "> was dereferenced");
        }
        return p;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

} // namespace engine
