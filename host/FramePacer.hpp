#pragma once

#include <chrono>

namespace velmor::host {

// Paces the main loop: the frame tick's deltaTime and when the next frame is due.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr double MAX_ELAPSED_MS = 100.0;
    static constexpr double TICKS_PER_MS = 0.06;

    FramePacer(Clock::duration period, Clock::time_point start)
        : period_(period), lastFrame_(start), due_(start) {}

    // Starts a frame at `now`: the time since the previous one in sixtieths of a second, elapsed
    // milliseconds limited to 0..100.
    double tick(Clock::time_point now);
    // When the next frame starts: one period after the previous due time, so frames do not drift; after a
    // stall longer than a period, one period from now instead of a burst of frames to catch up.
    Clock::time_point nextDue(Clock::time_point now);

private:
    Clock::duration period_;
    Clock::time_point lastFrame_;
    Clock::time_point due_;
};

}  // namespace velmor::host
