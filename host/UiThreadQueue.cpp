#include "host/UiThreadQueue.hpp"

namespace velmor::host {

void UiThreadQueue::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(job));
    }
    changed_.notify_one();
}

void UiThreadQueue::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    changed_.notify_one();
}

void UiThreadQueue::runAll() {
    {
        std::lock_guard lock(mutex_);
        running_.swap(pending_);
    }
    for (auto& job : running_) job();
    running_.clear();
}

bool UiThreadQueue::waitUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    const bool called = changed_.wait_until(lock, deadline, [this] { return woken_ || !pending_.empty(); });
    woken_ = false;
    return called;
}

}  // namespace velmor::host
