/*
 * Measures the time between frames and schedules the next one, keeping separate state for each.
 */
#include "host/FramePacer.hpp"

#include <algorithm>

namespace velmor::host {

double FramePacer::tick(Clock::time_point now) {
    const double elapsedMs = std::chrono::duration<double, std::milli>(now - lastFrame_).count();
    lastFrame_ = now;
    // 50 ms gives 3; a stall of 250 ms is cut to 100 ms and gives 6.
    return std::clamp(elapsedMs, 0.0, MAX_ELAPSED_MS) * TICKS_PER_MS;
}

FramePacer::Clock::time_point FramePacer::nextDue(Clock::time_point now) {
    due_ += period_;
    // With a 16 ms period, due 100 and now 130, 116 has passed, so the next is 146.
    if (due_ <= now) due_ = now + period_;
    return due_;
}

}  // namespace velmor::host
