#pragma once

#include <mutex>
#include <optional>

#include "common/Clock.hpp"

namespace velmor::host {

// The time of the latest key press or release anywhere on the desktop. Which key it was is never kept.
class LastKeyTime {
public:
    // The one the keyboard watcher writes and every provider of the process reads.
    static LastKeyTime& process();

    void record(TimePoint at);
    std::optional<TimePoint> get() const;

private:
    mutable std::mutex mutex_;
    std::optional<TimePoint> time_;
};

}  // namespace velmor::host
