#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "host/Scheduler.hpp"

namespace velmor::host {

// Jobs that run on a scheduler one at a time and in the order posted, however many threads the
// scheduler has. A job that throws is swallowed and the next one still runs.
class SerialLane {
public:
    explicit SerialLane(Scheduler& scheduler) : state_(std::make_shared<State>(scheduler)) {}

    void post(Scheduler::Job job);

private:
    // Shared with the job waiting on the scheduler, which may run after the lane is gone.
    struct State {
        explicit State(Scheduler& lanesScheduler) : scheduler(lanesScheduler) {}
        Scheduler& scheduler;
        std::mutex mutex;
        std::deque<Scheduler::Job> waiting;
        bool scheduled = false;  // a job of this lane is on the scheduler
    };

    static void drain(State& state);

    std::shared_ptr<State> state_;
};

}  // namespace velmor::host
