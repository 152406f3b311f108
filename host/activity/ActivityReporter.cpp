#include "host/activity/ActivityReporter.hpp"

#include <mutex>
#include <optional>

#include "host/activity/ActivityReportRule.hpp"

namespace velmor::host {

// Shared with the scheduled polls, so a poll that is already queued never outlives what it uses.
class ActivityReporter::Loop : public std::enable_shared_from_this<Loop> {
public:
    Loop(Scheduler& scheduler, std::unique_ptr<ActivityProvider> provider, Send send)
        : scheduler_(scheduler), provider_(std::move(provider)), send_(std::move(send)) {}

    void begin() {
        scheduler_.post([self = shared_from_this()] { self->poll(); });
    }

    void stop() {
        std::optional<Scheduler::TimerId> pending;
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
            pending = nextPoll_;
        }
        // Outside the lock: a scheduler may wait in cancel for a poll that is waiting for the lock.
        if (pending) scheduler_.cancel(*pending);
    }

private:
    void poll() {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        const bool active = provider_->isActive();
        const ActivityReportRule::Outcome outcome = rule_.poll(active);
        if (outcome.send) {
            try {
                send_(active);
            } catch (...) {
                // The next report carries the value anyway.
            }
        }
        nextPoll_ = scheduler_.after(outcome.pause, [self = shared_from_this()] { self->poll(); });
    }

    Scheduler& scheduler_;
    // Held for a whole poll: it is the provider's lock and it makes stop() final.
    std::mutex mutex_;
    std::unique_ptr<ActivityProvider> provider_;
    ActivityReportRule rule_;
    Send send_;
    bool stopped_ = false;
    std::optional<Scheduler::TimerId> nextPoll_;
};

std::unique_ptr<ActivityReporter> ActivityReporter::start(Scheduler& scheduler, Send send) {
    return std::make_unique<ActivityReporter>(scheduler, ActivityProvider::create(), std::move(send));
}

ActivityReporter::ActivityReporter(Scheduler& scheduler, std::unique_ptr<ActivityProvider> provider,
                                   Send send)
    : loop_(std::make_shared<Loop>(scheduler, std::move(provider), std::move(send))) {
    loop_->begin();
}

ActivityReporter::~ActivityReporter() {
    loop_->stop();
}

}  // namespace velmor::host
