#pragma once
// Callbacks posted from any thread, run on the main thread once per frame (after timers).
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& Main();
    // The queue that this thread drains, or none for a thread that drains no queue (a worker).
    static MainThreadQueue* ForThisThread();
    // The world's thread calls this so ForThisThread finds the main queue there.
    static void BindMainToThisThread();
    void Post(std::function<void()> fn);
    // Runs what was posted before this call; callbacks posted meanwhile wait for the next drain.
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace engine
