#pragma once
// The one installed implementation of a replaceable engine service (the clock, the HTTP client, the
// browser, the device's report, the sound mixer, the font engine, the ad service, the store): each service
// class spells it static Get() and Set(), backed by one of these. The game installs the real ones at
// start-up (engine/app/Services.h), tests install doubles, and an empty slot fills itself with the
// default on first use (or stays empty when there is none). Safe from any thread; callers may keep what
// Get returns, since a later Set does not invalidate it.
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

namespace engine {

template <class T, class Default = void> class ServiceSlot {
public:
    std::shared_ptr<T> Get() {
        std::lock_guard lock(mutex_);
        if (!installed_) installed_ = MakeDefault();
        return installed_;
    }
    // nullptr puts the default back at the next Get.
    void Set(std::shared_ptr<T> service) {
        std::lock_guard lock(mutex_);
        installed_ = std::move(service);
    }

private:
    // Default is the implementation to make, a function object that makes one, or void for none.
    static std::shared_ptr<T> MakeDefault() {
        if constexpr (std::is_void_v<Default>)
            return nullptr;
        else if constexpr (std::is_invocable_v<Default>)
            return Default{}();
        else
            return std::make_shared<Default>();
    }

    std::mutex mutex_;
    std::shared_ptr<T> installed_;
};

} // namespace engine
