#include "host/SerialLane.hpp"

#include <utility>

namespace velmor::host {

void SerialLane::post(Scheduler::Job job) {
    {
        const std::lock_guard lock(state_->mutex);
        state_->waiting.push_back(std::move(job));
        if (state_->scheduled) return;
        state_->scheduled = true;
    }
    state_->scheduler.post([state = state_] { drain(*state); });
}

// Runs until the lane is empty rather than posting a job per job: a scheduler that is shutting down
// still finishes what it holds but takes nothing new, and the lane's later jobs must not be lost then.
void SerialLane::drain(State& state) {
    for (;;) {
        Scheduler::Job job;
        {
            const std::lock_guard lock(state.mutex);
            if (state.waiting.empty()) {
                state.scheduled = false;
                return;
            }
            job = std::move(state.waiting.front());
            state.waiting.pop_front();
        }
        try {
            job();
        } catch (...) {
        }
    }
}

}  // namespace velmor::host
