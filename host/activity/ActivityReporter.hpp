#pragma once

#include <functional>
#include <memory>

#include "host/Scheduler.hpp"
#include "host/activity/ActivityProvider.hpp"

namespace velmor::host {

// The report loop: asks the activity provider on the background pool, at once and then every
// ACTIVE_POLL_MS while active or IDLE_POLL_MS while idle, and sends what ActivityReportRule says to send.
// The program keeps it until the process ends; destroying it (before the scheduler) stops the loop.
class ActivityReporter {
public:
    using Send = std::function<void(bool active)>;

    // The program's loop, over a provider of the real keyboard.
    static std::unique_ptr<ActivityReporter> start(Scheduler& scheduler, Send send);

    // Polls `provider` from now on. A send that fails is ignored.
    ActivityReporter(Scheduler& scheduler, std::unique_ptr<ActivityProvider> provider, Send send);
    ActivityReporter(const ActivityReporter&) = delete;
    ActivityReporter& operator=(const ActivityReporter&) = delete;
    // Once this returns, nothing more is sent.
    ~ActivityReporter();

private:
    class Loop;

    std::shared_ptr<Loop> loop_;
};

}  // namespace velmor::host
