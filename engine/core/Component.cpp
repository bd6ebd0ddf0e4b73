/*
 * Runs the enable hooks and passes routines and timers to the owner's world, with this component
 * as their key. The owner pointer starts null, so none of these calls work in a component's
 * constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {

const std::string& Component::Name() const {
    return owner_->Name();
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && enabled_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new setting is already stored; only the hook is skipped for a component that is dead,
    // not yet created or inactive.
    if (!IsAlive() || !created_ || !owner_->ActiveInHierarchy()) return;
    if (enabled && !enableCalled_) {
        // Set before the hook runs, so a nested SetEnabled(false) inside OnEnable still gets its
        // matching OnDisable.
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return owner_->GetWorld().StartRoutineOn(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (auto s = handle.State()) owner_->GetWorld().StopRoutineState(s);
    // Reset even when there was no state to stop, so the caller's handle always ends up empty.
    handle.Reset();
}

void Component::StopAllRoutines() {
    owner_->GetWorld().StopRoutinesOf(this);
}

void Component::Invoke(const std::string& name, double delay, std::function<void()> fn) {
    owner_->GetWorld().ScheduleTimer(this, name, delay, -1.0, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, double firstDelay, double interval,
                                std::function<void()> fn) {
    owner_->GetWorld().ScheduleTimer(this, name, firstDelay, interval, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) {
    owner_->GetWorld().CancelTimers(this, &name);
}

void Component::CancelAllInvokes() {
    owner_->GetWorld().CancelTimers(this, nullptr);
}

bool Component::IsInvoking(const std::string& name) const {
    return owner_->GetWorld().HasTimer(this, name);
}

} // namespace engine
