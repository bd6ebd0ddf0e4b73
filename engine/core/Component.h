#pragma once
// A feature attached to a scene object. The world calls the life-cycle hooks below; each does
// nothing by default, so a component overrides only what it needs.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& Owner() const { return *owner_; }
    SceneObject* OwnerPtr() const { return owner_; }
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Its object is active in the hierarchy and the component itself is enabled.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    template <class T> T* GetComponent() const;

    // Routines run on this component and stop when its object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Named timers in game time. A zero delay runs at the next timer pass, never inside this call.
    void Invoke(const std::string& name, double delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, double firstDelay, double interval,
                         std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelAllInvokes();
    bool IsInvoking(const std::string& name) const;

    // Life cycle.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
};

} // namespace engine

// SceneObject.h defines the templates that need both classes.
#include "engine/core/SceneObject.h"
