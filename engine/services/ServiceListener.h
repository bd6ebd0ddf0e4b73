#pragma once
// A listener a platform service calls back later, kept with its owner's life token: once the owner is
// destroyed its callbacks are dropped instead of reaching freed memory. Every callback is posted to the
// main thread's queue, never made inside the call that caused it.
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

template <class T> class ServiceListener {
public:
    ServiceListener() = default;
    // `life` empty: a listener that is not a world object (tests) and lives as long as the service needs.
    ServiceListener(T* target, std::shared_ptr<LifeToken> life) : target_(target), life_(std::move(life)) {}
    template <class U> static ServiceListener Of(U* object) {
        return ServiceListener(object, object ? object->Life() : nullptr);
    }

    bool Alive() const { return target_ && (!life_ || life_->alive); }
    T* Target() const { return Alive() ? target_ : nullptr; }

    // Runs fn(target) at the next drain of the main queue, if the listener is still alive then.
    void Post(std::function<void(T&)> fn) const {
        if (!target_) return;
        ServiceListener self = *this;
        MainThreadQueue::Main().Post([self, fn = std::move(fn)] {
            if (T* t = self.Target()) fn(*t);
        });
    }

private:
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

} // namespace engine
