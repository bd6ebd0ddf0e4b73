#pragma once
// Routines: work that waits and resumes (fades, typed text, a live video, loading, web requests),
// written as C++20 coroutines. Starting a routine runs it at once up to its first wait; the world
// resumes it in the routine phase of a later frame (or at the end of a frame for WaitEndOfFrame).
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Handle.h"

namespace engine {

class Component;

// Something that finishes in the background: a scene load, a web request.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Until, Operation, Child };

struct RoutineState {
    std::coroutine_handle<> handle;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    WaitKind wait = WaitKind::None;
    std::uint64_t waitFrame = 0; // frame in which the wait began
    double until = 0.0;          // for Seconds
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<RoutineState> child;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
};

// A stopped or finished routine reads as not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->done && !s->stopRequested;
    }
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineState> State() const { return state_.lock(); }
    void Reset() { state_.reset(); }

    // Awaiting a handle waits until that routine ends.
    bool await_ready() const noexcept { return !IsRunning(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const noexcept {
        auto* s = h.promise().state;
        s->wait = WaitKind::Child;
        s->child = state_.lock();
    }
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, nullptr); }

    // `co_await SubRoutine()` runs the sub-routine on the same component and waits for its end.
    struct Awaiter {
        Routine* routine;
        RoutineHandle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{this, {}}; }

private:
    std::coroutine_handle<promise_type> handle_;
};

// Waits ------------------------------------------------------------------------------------------

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// Tested once per routine phase, from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitForOperation {
    std::shared_ptr<AsyncOperation> operation;
    explicit WaitForOperation(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    bool await_ready() const noexcept { return !operation || operation->IsDone(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

} // namespace engine
