/*
 * Suspends routines by writing into their RoutineState what they wait for, which
 * World::ReadyToResume later tests. Awaiting a sub-routine starts it through the world and links
 * it to the parent as a child.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    // A routine that throws ends; the game goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("[Core] Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("[Core] Routine ended by an unknown exception");
    }
}

bool Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    RoutineState* s = parent.promise().state;
    Component* owner = s->owner;
    // Runs the sub-routine up to its first wait inside this call. The parent's wait is still None
    // here, so a child that ends at once does not resume it a second time.
    child = owner->OwnerPtr()->GetWorld().StartRoutineOn(owner, std::move(*routine));
    // False lets the parent go on without suspending, both when the child has ended and when it
    // could not start.
    if (!child.IsRunning()) return false;
    s->wait = WaitKind::Child;
    s->child = child.State();
    return true;
}

namespace {
RoutineState* Begin(std::coroutine_handle<Routine::promise_type> h, WaitKind kind) {
    RoutineState* s = h.promise().state;
    s->wait = kind;
    // Most waits need a later frame than this: begun in frame 10, they end in frame 11 at the
    // earliest. WaitEndOfFrame ignores it.
    s->waitFrame = Time::FrameCount();
    return s;
}
} // namespace

void WaitFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    Begin(h, WaitKind::NextFrame);
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    Begin(h, WaitKind::Seconds)->until = Time::SinceStart() + seconds;
}

void WaitEndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    Begin(h, WaitKind::EndOfFrame);
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    Begin(h, WaitKind::Until)->predicate = std::move(predicate);
}

void WaitForOperation::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    Begin(h, WaitKind::Operation)->operation = std::move(operation);
}

} // namespace engine
