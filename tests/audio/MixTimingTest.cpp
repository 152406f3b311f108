#include "frontend/audio/MixTiming.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velmor {
namespace {

using namespace std::chrono_literals;
using Duration = TimePoint::duration;

constexpr int RATE = 44100;
constexpr std::size_t FRAMES = 2048;

TEST(MixTimingTest, PlacesARequestAsFarIntoThePeriodAsItCameAfterThePreviousMix) {
    const TimePoint mixed{10s};
    struct Case {
        Duration after;
        std::size_t frames;
        std::size_t frame;
    };
    for (const Case& c : {Case{-5ms, FRAMES, 0}, Case{0ms, FRAMES, 0}, Case{10ms, FRAMES, 441},
                          Case{20ms, FRAMES, 882}, Case{46ms, FRAMES, 2028},
                          // A mix that came late puts what was asked last at the end of its period.
                          Case{60ms, FRAMES, FRAMES - 1}, Case{10ms, 0, 0}}) {
        EXPECT_EQ(frameOfRequest(mixed, mixed + c.after, c.frames, RATE), c.frame)
            << std::chrono::duration<double, std::milli>(c.after).count() << " ms, " << c.frames << " frames";
    }
}

// Mixes that come a little early or late, and a letter's click asked for every 50 ms: each click starts in
// the output 50 ms of samples after the one before, to within the mixes' own unevenness.
TEST(MixTimingTest, KeepsTheSpacingOfRequestsAcrossUnevenMixes) {
    const Duration period = std::chrono::duration_cast<Duration>(
        std::chrono::duration<double>(static_cast<double>(FRAMES) / RATE));
    const Duration lateness[] = {0ms, 2ms, -1ms, 3ms, 0ms, -2ms, 1ms};
    std::vector<std::int64_t> starts;  // output frames
    TimePoint previousMix{};
    TimePoint nextRequest = previousMix + 7ms;
    for (int mix = 1; mix <= 40; ++mix) {
        const TimePoint now = TimePoint{} + mix * period + lateness[mix % 7];
        for (; nextRequest <= now; nextRequest += 50ms) {
            const std::size_t frame = frameOfRequest(previousMix, nextRequest, FRAMES, RATE);
            starts.push_back(static_cast<std::int64_t>(mix) * FRAMES + static_cast<std::int64_t>(frame));
        }
        previousMix = now;
    }
    ASSERT_GT(starts.size(), 30u);
    // A start lies as far from its ideal as the mix before it was late: 3 ms early to 2 ms late, 221 frames.
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], RATE / 20, 221) << i;
}

}  // namespace
}  // namespace velmor
