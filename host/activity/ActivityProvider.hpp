#pragma once

#include <memory>
#include <optional>

#include "common/Clock.hpp"
#include "host/activity/LastKeyTime.hpp"

namespace velmor::host {

// Decides whether the user is at the keyboard: a key event younger than INPUT_RECENT_SECONDS makes the
// user active, and the answer stays true for ACTIVE_HOLD_SECONDS after the last check that saw one.
class ActivityProvider {
public:
    static constexpr double INPUT_RECENT_SECONDS = 0.5;
    static constexpr double ACTIVE_HOLD_SECONDS = 1.5;

    // The program's provider: reads the process's key time on the monotonic clock and starts the keyboard
    // watcher if no provider has yet.
    static std::unique_ptr<ActivityProvider> create();

    ActivityProvider(const LastKeyTime& keys, const Clock& clock);

    bool isActive();

private:
    const LastKeyTime& keys_;
    const Clock& clock_;
    std::optional<TimePoint> lastActiveTime_;
};

}  // namespace velmor::host
