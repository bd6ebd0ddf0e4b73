#pragma once
// A small pool of background threads for work that must not stall a frame (reading the save file).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    static WorkerPool& Shared();

    void Run(std::function<void()> job);
    // Blocks until every queued job has finished.
    void WaitIdle();

private:
    void Loop();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    unsigned busy_ = 0;
    bool stopping_ = false;
};

} // namespace engine
