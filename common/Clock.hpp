#pragma once

#include <chrono>

namespace velmor {

using Millis = std::chrono::duration<double, std::milli>;
using TimePoint = std::chrono::steady_clock::time_point;

// The monotonic clock behind wall-clock timers; tests move a manual one by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

class SteadyClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
};

class ManualClock final : public Clock {
public:
    TimePoint now() const override { return now_; }
    void advance(Millis by) { now_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(by); }

private:
    TimePoint now_{};
};

}  // namespace velmor
