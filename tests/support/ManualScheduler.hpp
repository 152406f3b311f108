#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "host/Scheduler.hpp"

namespace velmor::test {

// A host scheduler whose time only moves when the test says so. Jobs run on the calling thread inside
// runReady() and advance(), in due order (posted jobs are due at once), outside the lock, so a job may
// post or set timers itself. Safe to use from several threads.
class ManualScheduler final : public host::Scheduler {
public:
    void post(Job job) override { after(std::chrono::milliseconds(0), std::move(job)); }

    TimerId after(std::chrono::milliseconds delay, Job job) override {
        const std::lock_guard lock(mutex_);
        const TimerId id = nextId_++;
        jobs_.emplace(Key{now_ + delay, id}, std::move(job));
        return id;
    }

    bool cancel(TimerId id) override {
        const std::lock_guard lock(mutex_);
        for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
            if (it->first.second == id) {
                jobs_.erase(it);
                return true;
            }
        }
        return false;
    }

    // Runs every job that is due now; returns how many ran.
    std::size_t runReady() { return runUntil(now()); }

    // Moves time forward by `by`, running each job at its due time.
    std::size_t advance(std::chrono::milliseconds by) { return runUntil(now() + by); }

    std::chrono::milliseconds now() const {
        const std::lock_guard lock(mutex_);
        return now_;
    }

    std::size_t waiting() const {
        const std::lock_guard lock(mutex_);
        return jobs_.size();
    }

private:
    using Key = std::pair<std::chrono::milliseconds, TimerId>;  // due time, then the order they were set

    std::size_t runUntil(std::chrono::milliseconds end) {
        std::size_t ran = 0;
        while (auto job = takeDue(end)) {
            (*job)();
            ++ran;
        }
        const std::lock_guard lock(mutex_);
        now_ = std::max(now_, end);
        return ran;
    }

    std::optional<Job> takeDue(std::chrono::milliseconds end) {
        const std::lock_guard lock(mutex_);
        if (jobs_.empty() || jobs_.begin()->first.first > end) return std::nullopt;
        auto first = jobs_.begin();
        now_ = std::max(now_, first->first.first);
        Job job = std::move(first->second);
        jobs_.erase(first);
        return job;
    }

    mutable std::mutex mutex_;
    std::map<Key, Job> jobs_;
    std::chrono::milliseconds now_{0};
    TimerId nextId_ = 1;
};

}  // namespace velmor::test
