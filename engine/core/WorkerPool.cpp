/*
 * Runs queued jobs on a fixed set of threads, taking the oldest first. One mutex guards the queue,
 * the busy count and the stop flag, but is released while a job runs, so a job may queue more
 * work.
 */
#include "engine/core/WorkerPool.h"

#include <exception>
#include <string>

#include "engine/io/Log.h"

namespace engine {

WorkerPool::WorkerPool(unsigned threads) {
    if (threads == 0) threads = 1;
    for (unsigned i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Threads leave only when the queue is empty, so jobs already queued still run before the
    // destructor returns.
    for (auto& t : threads_)
        t.join();
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(2);
    return pool;
}

void WorkerPool::Run(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

void WorkerPool::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return; // stopping, and nothing left to do
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Raised under the same lock as the pop; otherwise WaitIdle could see an empty queue
            // and no busy thread while this job had yet to run.
            ++busy_;
        }
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Core] Background job failed: ") + e.what());
        } catch (...) {
            Log::Error("[Core] Background job failed");
        }
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        idle_.notify_all();
    }
}

} // namespace engine
