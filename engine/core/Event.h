#pragma once
// Multicast events. Raising calls a snapshot of the handlers, so a handler may remove itself (or
// others) while the event runs; a handler added twice runs twice and each removal takes one copy off.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    // Anonymous handler: remove it with the returned token.
    EventToken Add(Fn fn) { return Push(std::move(fn), nullptr, {}); }

    // Member handler: removable by (object, method), like a delegate.
    template <class T>
    EventToken Add(T* target, void (T::*method)(Args...)) {
        return Push([target, method](Args... a) { (target->*method)(a...); }, target, KeyOf(method));
    }

    bool Remove(EventToken token) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->token == token) {
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    template <class T>
    bool Remove(T* target, void (T::*method)(Args...)) {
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
    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

    void Raise(Args... args) const {
        if (entries_.empty()) return;
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) e.fn(args...);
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
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
        MethodKey k;
        std::memcpy(k.bytes, &method, sizeof(M));
        return k;
    }

    EventToken Push(Fn fn, const void* target, MethodKey key) {
        const EventToken t = ++next_;
        entries_.push_back(Entry{std::move(fn), target, key, t});
        return t;
    }

    std::vector<Entry> entries_;
    EventToken next_ = 0;
};

} // namespace engine
