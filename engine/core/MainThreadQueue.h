#pragma once
// Callbacks posted from any thread, run on the main thread once per frame (after timers).
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& Main();
    void Post(std::function<void()> fn);
    // Runs what was posted before this call; callbacks posted meanwhile wait for the next drain.
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace engine
