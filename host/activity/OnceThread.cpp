#include "host/activity/OnceThread.hpp"

#include <thread>

namespace velmor::host {

OnceThread::OnceThread(std::function<void()> body) : body_(std::move(body)) {}

bool OnceThread::start() {
    {
        std::lock_guard lock(mutex_);
        if (started_) return false;
        started_ = true;
    }
    // A refused thread throws out of here and ends start-up.
    std::thread(body_).detach();
    return true;
}

}  // namespace velmor::host
