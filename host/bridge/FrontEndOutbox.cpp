/*
 * Passes jobs to the front end, or holds them until there is one. One mutex covers each call
 * whole, so close() waits for a post() under way before it clears the pointers.
 */
#include "host/bridge/FrontEndOutbox.hpp"

namespace velmor::host {

void FrontEndOutbox::post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    if (frontEnd_ == nullptr) {
        waiting_.push_back(std::move(job));
        return;
    }
    frontEnd_->post(std::move(job));
    uiThread_->wake();
}

void FrontEndOutbox::attach(bridge::FrontEnd& frontEnd) {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    frontEnd_ = &frontEnd;
    // Still under the lock, so held jobs go ahead of newer ones.
    for (auto& job : waiting_) frontEnd_->post(std::move(job));
    if (!waiting_.empty()) uiThread_->wake();
    waiting_.clear();
}

void FrontEndOutbox::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    frontEnd_ = nullptr;
    uiThread_ = nullptr;
    waiting_.clear();
}

}  // namespace velmor::host
