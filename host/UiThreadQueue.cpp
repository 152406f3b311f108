/*
 * Producers fill one list under the lock; the UI thread swaps it out and runs it unlocked, so a
 * job may post again without deadlock.
 */
#include "host/UiThreadQueue.hpp"

namespace velmor::host {

void UiThreadQueue::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(job));
    }
    changed_.give();
}

void UiThreadQueue::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    changed_.give();
}

void UiThreadQueue::runAll() {
    {
        std::lock_guard lock(mutex_);
        running_.swap(pending_);
    }
    for (auto& job : running_) job();
    running_.clear();
}

WaitEnd UiThreadQueue::waitUntil(std::chrono::steady_clock::time_point deadline, int alsoReadable) {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (woken_ || !pending_.empty()) {
                woken_ = false;
                return WaitEnd::Woken;
            }
        }
        // Waking only leads back to the check above: a signal left from jobs already run finds
        // nothing there, and the wait resumes with the same deadline.
        const WaitEnd end = changed_.waitUntil(deadline, alsoReadable);
        if (end != WaitEnd::Woken) return end;
    }
}

}  // namespace velmor::host
