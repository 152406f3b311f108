/*
 * Checks at which moments user activity is reported, by running the provider and its polling loop
 * on a clock that moves only when told to. ReportLoop ties scheduler, key times and reporter
 * together and stamps each report with the manual time, so whole report lists can be compared
 * exactly. Separate tests cover the counter's wrap, a throwing send callback and destruction
 * around the first poll.
 */
#include "host/activity/ActivityReporter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "host/activity/ActivityReportRule.hpp"
#include "tests/activity/ClockedScheduler.hpp"
#include "tests/support/NamedByName.hpp"

namespace velmor::host {
namespace {

using std::chrono::milliseconds;

struct Report {
    long atMs;
    bool active;
    bool operator==(const Report&) const = default;
};

void PrintTo(const Report& report, std::ostream* out) {
    *out << "{" << report.atMs << " ms, " << (report.active ? "true" : "false") << "}";
}

// The real provider and report loop on a hand-moved clock; the loop starts at 0 ms.
class ReportLoop {
public:
    ReportLoop()
        : reporter_(scheduler_, std::make_unique<ActivityProvider>(keys_, clock_), [this](bool active) {
              reports_.push_back({nowMs(), active});
          }) {}

    // A key event at `atMs` comes just after any poll due at that same instant.
    void keyAt(long atMs) {
        runUntil(atMs);
        keys_.record(clock_.now());
    }
    void runUntil(long atMs) { scheduler_.runUntil(TimePoint{} + milliseconds(atMs)); }
    const std::vector<Report>& reports() const { return reports_; }

private:
    long nowMs() const {
        return std::chrono::duration_cast<milliseconds>(clock_.now().time_since_epoch()).count();
    }

    ManualClock clock_;
    test::ClockedScheduler scheduler_{clock_};
    LastKeyTime keys_;
    std::vector<Report> reports_;
    // Declared last, so it is destroyed first: its callback appends to reports_ and its pending
    // poll sits in scheduler_, and both must still exist then.
    ActivityReporter reporter_;
};

// Both ends are included: 150, 1001, 5051 gives 28 times. stepMs must be above zero for the loop
// to end.
std::vector<long> keysEvery(long stepMs, long fromMs, long toMs) {
    std::vector<long> times;
    for (long at = fromMs; at <= toMs; at += stepMs) times.push_back(at);
    return times;
}

// keysMs must ascend, because the clock is only meant to move forward. A poll due exactly at
// untilMs still runs, so its report belongs in expected.
struct TimingCase {
    const char* name;
    std::vector<long> keysMs;
    long untilMs;
    std::vector<Report> expected;
};

// Idle polls fall at 0, 500, 1000, ...; active ones every 100 ms.
const TimingCase TIMING_CASES[] = {
    {"NoKeyReportsFalseAtStartThenEveryTwentyIdlePolls",
     {},
     20000,
     {{0, false}, {10000, false}, {20000, false}}},
    {"LoneKeyRightAfterAPollIsTooOldForTheNext", {1000}, 9000, {{0, false}}},
    {"LoneKeySeenByTheNextPollHoldsOneAndAHalfSeconds",
     {1001},
     4000,
     {{0, false}, {1500, true}, {3000, false}, {4000, false}}},
    {"KeyDuringTheHoldExtendsIt",
     {1001, 2400},
     4300,
     {{0, false}, {1500, true}, {3200, true}, {4300, false}}},
    {"SteadyTypingResendsTrueEveryTwentyPollsAndEndsAboutTwoSecondsAfterTheLastKey",
     keysEvery(150, 1001, 5051),
     8000,
     {{0, false}, {1500, true}, {3200, true}, {5200, true}, {7000, false}, {8000, false}}},
};

void PrintTo(const TimingCase& timingCase, std::ostream* out) {
    *out << timingCase.name;
}

class ActivityTiming : public testing::TestWithParam<TimingCase> {};

// In the case with keys at 1001 and 2400, the poll at 1500 reports true and polls then come every
// 100 ms. The one at 3200 is the twentieth after the start, so true is sent again. The last to
// find the second key recent is at 2800, and 1500 ms later, at 4300, false follows.
TEST_P(ActivityTiming, ReportsAtTheExpectedPolls) {
    ReportLoop loop;
    for (long key : GetParam().keysMs) loop.keyAt(key);
    loop.runUntil(GetParam().untilMs);
    EXPECT_EQ(loop.reports(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActivityTiming, testing::ValuesIn(TIMING_CASES), test::NamedByName());

TEST(ActivityReportRule, CounterWrapsToZeroAndSendsThere) {
    // 4294967280 is the last multiple of 20 before the wrap; 2^32 is not one, so the next send comes early.
    ActivityReportRule rule(std::numeric_limits<std::uint32_t>::max() - 15);
    EXPECT_TRUE(rule.poll(false).send);
    // These are polls 4294967281 to 4294967295; the next one has number 0, which is a multiple of
    // 20 again.
    for (int poll = 1; poll <= 15; ++poll) EXPECT_FALSE(rule.poll(false).send) << poll;
    EXPECT_TRUE(rule.poll(false).send);
    EXPECT_FALSE(rule.poll(false).send);
}

TEST(ActivityReporter, FailingSendDoesNotStopTheLoop) {
    ManualClock clock;
    test::ClockedScheduler scheduler(clock);
    LastKeyTime keys;
    std::vector<bool> attempts;
    ActivityReporter reporter(scheduler, std::make_unique<ActivityProvider>(keys, clock), [&](bool active) {
        attempts.push_back(active);
        throw std::runtime_error("no front end");
    });
    scheduler.runUntil(TimePoint{} + milliseconds(1001));
    keys.record(clock.now());
    scheduler.runUntil(TimePoint{} + milliseconds(1500));
    // The false that failed at 0 ms is not tried again at 500 or 1000 ms, yet polling goes on and
    // finds the key, 499 ms old, at 1500 ms.
    EXPECT_EQ(attempts, (std::vector<bool>{false, true}));
}

TEST(ActivityReporter, DestroyingItStopsTheLoopEvenBeforeTheFirstPoll) {
    ManualClock clock;
    test::ClockedScheduler scheduler(clock);
    LastKeyTime keys;
    int sends = 0;
    auto reporter = std::make_unique<ActivityReporter>(
        scheduler, std::make_unique<ActivityProvider>(keys, clock), [&](bool) { ++sends; });
    reporter.reset();
    scheduler.runUntil(TimePoint{} + milliseconds(20000));
    EXPECT_EQ(sends, 0);

    reporter = std::make_unique<ActivityReporter>(scheduler, std::make_unique<ActivityProvider>(keys, clock),
                                                  [&](bool) { ++sends; });
    // The clock already stands at 20000 ms, so this runs just the new loop's first poll and leaves
    // the next one queued, which the reset has to cancel.
    scheduler.runUntil(clock.now());
    reporter.reset();
    EXPECT_EQ(scheduler.pending(), 0u);
    EXPECT_EQ(sends, 1);
}

}  // namespace
}  // namespace velmor::host
