#include "host/FramePacer.hpp"

#include <gtest/gtest.h>

namespace velmor::host {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FrameClockTest, DeltaTimeIsElapsedMillisecondsLimitedToAHundredInSixtieths) {
    const struct {
        Clock::duration elapsed;
        double deltaTime;
    } cases[] = {{0ms, 0.0}, {16ms, 0.96}, {50ms, 3.0}, {100ms, 6.0}, {250ms, 6.0}, {5s, 6.0}};
    for (const auto& c : cases) {
        const Clock::time_point start{};
        FramePacer frames(16ms, start);
        EXPECT_NEAR(frames.tick(start + c.elapsed), c.deltaTime, 1e-9);
    }
}

TEST(FrameClockTest, FramesKeepTheirPeriodWithoutDriftOrCatchUpBursts) {
    const Clock::time_point start{};
    FramePacer frames(10ms, start);
    // A frame that ends early or a little late does not move the schedule.
    EXPECT_EQ(frames.nextDue(start + 3ms), start + 10ms);
    EXPECT_EQ(frames.nextDue(start + 12ms), start + 20ms);
    // After a stall the next frame is one period away, not a row of overdue frames.
    EXPECT_EQ(frames.nextDue(start + 95ms), start + 105ms);
    EXPECT_EQ(frames.nextDue(start + 106ms), start + 115ms);
}

}  // namespace
}  // namespace velmor::host
