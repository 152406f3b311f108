/*
 * Holds jobs posted from any thread in a list guarded by a mutex and runs them, oldest first, on
 * the thread that calls runPending(). The drawing and input parts of the interface do nothing or
 * return empty values.
 */
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "bridge/FrontEnd.hpp"

namespace velmor::test {

// A front end that only queues what the host posts to it, until the test runs it.
class QueueFrontEnd final : public bridge::FrontEnd {
public:
    void post(std::function<void()> job) override {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(job));
    }
    void runPending() override {
        std::vector<std::function<void()>> jobs;
        {
            std::lock_guard lock(mutex_);
            // Swapping the list out lets the jobs run without the lock. A job may then post
            // another without deadlocking, and that one waits for the next runPending().
            jobs.swap(posted_);
        }
        for (auto& job : jobs) job();
    }
    std::size_t pending() {
        std::lock_guard lock(mutex_);
        return posted_.size();
    }
    void update(double) override {}
    bool draw() override { return false; }
    bridge::CanvasPixels canvas() const override { return {nullptr, 0, 0, 0}; }
    void pointer(const bridge::PointerEvent&) override {}
    void key(std::string_view) override {}
    bridge::Cursor cursor() const override { return bridge::Cursor::Default; }
    bool wantsKeyboardFocus() const override { return false; }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace velmor::test
