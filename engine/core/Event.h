#pragma once
// Multicast events. Raising calls a snapshot of the handlers, so a handler may remove itself (or
// others) while the event runs; a handler added twice runs twice and each removal takes one copy off.
//
// A handler can never outlive the object it calls into. A member handler whose target is a scene
// object or a component (or an interface implemented by one) keeps a handle to it, and a lambda added
// with an owner keeps the owner's handle: once that object is destroyed the handler is skipped, and it
// is dropped at the next Add, Remove or Raise. Nobody has to remove such a handler by hand. Only an anonymous
// handler (Add(fn)) is the caller's to remove; it must capture nothing that can go away before it is
// removed, or capture a Handle and test it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

using EventToken = std::uint64_t;

template <class... Args> class Event {
public:
    using Fn = std::function<void(Args...)>;

    // Anonymous handler: remove it with the returned token.
    EventToken Add(Fn fn) { return Push(std::move(fn), nullptr, {}, nullptr); }

    // A handler that lives as long as owner (a component or scene object): the usual way for a
    // component to listen with a lambda, Add(this, [this] { ... }). Removable by token too.
    EventToken Add(const Object* owner, Fn fn) {
        return Push(std::move(fn), nullptr, {}, owner ? owner->Life() : nullptr);
    }

    // Member handler: removable by (object, method), like a delegate.
    template <class T> EventToken Add(T* target, void (T::*method)(Args...)) {
        return Push([target, method](Args... a) { (target->*method)(a...); }, target, KeyOf(method),
                    LifeOf(target));
    }

    bool Remove(EventToken token) {
        DropDead();
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->token == token) {
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    template <class T> bool Remove(T* target, void (T::*method)(Args...)) {
        DropDead();
        const MethodKey key = KeyOf(method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->target == target && it->key == key) {
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    // Removes every handler bound to target (used when an object goes away).
    void RemoveAllOf(const void* target) {
        std::erase_if(entries_, [target](const Entry& e) { return e.target == target; });
    }

    void Clear() { entries_.clear(); }
    // Handlers whose owner is gone no longer count.
    bool Empty() const { return Count() == 0; }
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.Live(); }));
    }

    void Raise(Args... args) const {
        // Pruned before the handlers run: a handler may destroy the object that holds this event.
        DropDead();
        if (entries_.empty()) return;
        const std::vector<Entry> snapshot = entries_;
        // An earlier handler may destroy a later one's owner: each is tested just before its call.
        for (const Entry& e : snapshot) {
            if (e.Live()) e.fn(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
    };
    struct Entry {
        Fn fn;
        const void* target = nullptr;
        MethodKey key;
        EventToken token = 0;
        std::shared_ptr<LifeToken> life; // null: not tied to an object
        bool Live() const { return !life || life->alive; }
    };

    template <class M> static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
        MethodKey k;
        std::memcpy(k.bytes, &method, sizeof(M));
        return k;
    }

    // The life of the object a member handler calls into, when it is one the world destroys; an
    // interface pointer finds the component behind it.
    template <class T> static std::shared_ptr<LifeToken> LifeOf(T* target) {
        if (!target) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return target->Life();
        } else if constexpr (std::is_polymorphic_v<T>) {
            if (const Object* o = dynamic_cast<const Object*>(target)) return o->Life();
            return nullptr;
        } else {
            return nullptr;
        }
    }

    EventToken Push(Fn fn, const void* target, MethodKey key, std::shared_ptr<LifeToken> life) {
        DropDead();
        const EventToken t = ++next_;
        entries_.push_back(Entry{std::move(fn), target, key, t, std::move(life)});
        return t;
    }

    void DropDead() const {
        std::erase_if(entries_, [](const Entry& e) { return !e.Live(); });
    }

    mutable std::vector<Entry> entries_;
    EventToken next_ = 0;
};

} // namespace engine
