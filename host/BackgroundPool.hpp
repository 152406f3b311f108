#pragma once

#include <cstddef>
#include <memory>

#include "host/Scheduler.hpp"

namespace velmor::host {

// The host's background pool: a few threads running posted jobs and cancellable timed jobs. A job that
// throws is swallowed; background work reports its own failures.
class BackgroundPool final : public Scheduler {
public:
    explicit BackgroundPool(std::size_t threads = 2);
    BackgroundPool(const BackgroundPool&) = delete;
    BackgroundPool& operator=(const BackgroundPool&) = delete;
    ~BackgroundPool() override;

    void post(Job job) override;
    TimerId after(std::chrono::milliseconds delay, Job job) override;
    bool cancel(TimerId id) override;

    // Cancels every timer, finishes the jobs already posted (a value sent just before the window closed
    // still reaches the store) and ends the threads. Later posts and timers are ignored. Also done by the
    // destructor.
    void shutdown();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmor::host
