#pragma once
// A control's event: listeners that code adds and removes at run time, plus bindings the scene sets.
// RemoveAllListeners() clears only the run-time listeners; the scene's bindings stay.
//
// Listeners and bindings follow Event's lifetime rules: a member listener of a component, and a lambda
// added with its owner (AddListener(this, [this] { ... })), go away with that component by themselves.
#include <functional>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

template <class... Args> class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    EventToken AddListener(Fn fn) { return listeners_.Add(std::move(fn)); }
    EventToken AddListener(const Object* owner, Fn fn) { return listeners_.Add(owner, std::move(fn)); }
    template <class T> EventToken AddListener(T* target, void (T::*method)(Args...)) {
        return listeners_.Add(target, method);
    }
    bool RemoveListener(EventToken token) { return listeners_.Remove(token); }
    template <class T> bool RemoveListener(T* target, void (T::*method)(Args...)) {
        return listeners_.Remove(target, method);
    }
    void RemoveAllListeners() { listeners_.Clear(); }
    std::size_t ListenerCount() const { return listeners_.Count(); }

    // Scene data: wired once when the scene is built.
    void AddBinding(Fn fn) { bindings_.Add(std::move(fn)); }
    void AddBinding(const Object* owner, Fn fn) { bindings_.Add(owner, std::move(fn)); }
    std::size_t BindingCount() const { return bindings_.Count(); }

    // Bindings first, as the scene set them, then run-time listeners in the order they were added.
    void Invoke(Args... args) const {
        bindings_.Raise(args...);
        listeners_.Raise(args...);
    }

private:
    Event<Args...> bindings_;
    Event<Args...> listeners_;
};

} // namespace engine
