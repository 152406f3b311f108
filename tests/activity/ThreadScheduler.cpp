/*
 * Runs jobs one at a time on a worker thread, earliest due time first. Callers change the job map
 * under the mutex and then wake the worker, which sleeps until the front entry is due.
 */
#include "tests/activity/ThreadScheduler.hpp"

namespace velmor::test {

ThreadScheduler::ThreadScheduler() : worker_([this] { run(); }) {}

ThreadScheduler::~ThreadScheduler() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss it between its check and its wait. Jobs
        // still queued are dropped; a running one finishes first.
        stopping_ = true;
    }
    changed_.notify_one();
    worker_.join();
}

void ThreadScheduler::post(Job job) {
    after(std::chrono::milliseconds(0), std::move(job));
}

ThreadScheduler::TimerId ThreadScheduler::after(std::chrono::milliseconds delay, Job job) {
    TimerId id = 0;
    {
        std::lock_guard lock(mutex_);
        // The id breaks ties in the key: jobs due at the same instant run in the order they were
        // added.
        id = nextId_++;
        jobs_.emplace(Key{std::chrono::steady_clock::now() + delay, id}, std::move(job));
    }
    changed_.notify_one();
    return id;
}

bool ThreadScheduler::cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    return std::erase_if(jobs_, [id](const auto& entry) { return entry.first.second == id; }) > 0;
}

void ThreadScheduler::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            changed_.wait(lock);
        } else if (auto first = jobs_.begin(); first->first.first > std::chrono::steady_clock::now()) {
            changed_.wait_until(lock, first->first.first);
        } else {
            Job job = std::move(first->second);
            jobs_.erase(first);
            // Unlocked so that the job may itself call post, after or cancel, which take the same
            // mutex.
            lock.unlock();
            job();
            lock.lock();
        }
    }
}

}  // namespace velmor::test
