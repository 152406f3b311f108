#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace velmor::host {

// The host's background work: jobs and timed jobs on a pool of threads. Tests drive a manual one.
class Scheduler {
public:
    using Job = std::function<void()>;
    using TimerId = std::uint64_t;

    virtual ~Scheduler() = default;
    virtual void post(Job job) = 0;
    virtual TimerId after(std::chrono::milliseconds delay, Job job) = 0;
    // True when the timer was still waiting and will now never run.
    virtual bool cancel(TimerId id) = 0;
};

}  // namespace velmor::host
