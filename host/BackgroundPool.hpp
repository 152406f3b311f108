#pragma once

#include <chrono>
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

    // How long shutdown waits for the jobs it finishes: stored values are written in milliseconds, and
    // a job stuck longer (a file system that stopped answering) must not keep the program from ending.
    static constexpr std::chrono::milliseconds SHUTDOWN_BOUND{5000};

    // Cancels every timer, finishes the jobs already posted (a value sent just before the window closed
    // still reaches the store) and ends the threads. Later posts and timers are dropped at once. When the
    // jobs are not done within `bound`, their threads are left to the end of the process and the answer
    // is false. Also done by the destructor.
    bool shutdown(std::chrono::milliseconds bound = SHUTDOWN_BOUND);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool abandoned_ = false;
};

}  // namespace velmor::host
