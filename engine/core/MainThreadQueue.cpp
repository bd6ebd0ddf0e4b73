/*
 * Collects callbacks under a mutex and runs them on whichever thread calls Drain. A thread-local
 * pointer, null until bound, tells a thread which queue is its own.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::Main() {
    static MainThreadQueue queue;
    return queue;
}

namespace {
thread_local MainThreadQueue* boundQueue = nullptr;
}

MainThreadQueue* MainThreadQueue::ForThisThread() {
    return boundQueue;
}

void MainThreadQueue::BindMainToThisThread() {
    boundQueue = &Main();
}

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers only the swap, so a callback may call Post without deadlocking.
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& fn : batch)
        fn();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

} // namespace engine
