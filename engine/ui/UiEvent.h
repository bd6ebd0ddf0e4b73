#pragma once
// A control's event: listeners that code adds and removes at run time, plus bindings the scene sets.
// RemoveAllListeners() clears only the run-time listeners; the scene's bindings stay.
#include <functional>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

template <class... Args> class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    EventToken AddListener(Fn fn) { return listeners_.Add(std::move(fn)); }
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
    void AddBinding(Fn fn) { bindings_.push_back(std::move(fn)); }
    std::size_t BindingCount() const { return bindings_.size(); }

    // Bindings first, as the scene set them, then run-time listeners in the order they were added.
    void Invoke(Args... args) const {
        const std::vector<Fn> bindings = bindings_;
        for (const Fn& f : bindings)
            f(args...);
        listeners_.Raise(args...);
    }

private:
    std::vector<Fn> bindings_;
    Event<Args...> listeners_;
};

} // namespace engine
