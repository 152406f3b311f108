#include "host/UiThreadQueue.hpp"

namespace velmor::host {

void UiThreadQueue::post(Job job) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(job));
}

void UiThreadQueue::runAll() {
    {
        std::lock_guard lock(mutex_);
        running_.swap(pending_);
    }
    for (auto& job : running_) job();
    running_.clear();
}

}  // namespace velmor::host
