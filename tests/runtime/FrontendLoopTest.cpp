/*
 * Tests the loop that runs posted jobs, timers and sleeping coroutines, with a manual clock in
 * place of real time. Nothing fires when the clock is advanced; due work runs only inside
 * runReady(), on the calling thread, so each test moves the clock, calls runReady() and then looks
 * at the log or a counter.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/runtime/FrontendLoop.hpp"

namespace velmor {
namespace {

struct FrontendLoopTest : ::testing::Test {
    ManualClock clock;
    FrontendLoop loop{clock};
    std::vector<std::string> log;
};

TEST_F(FrontendLoopTest, PostedJobsFromOtherThreadsRunInOrderOnRunReady) {
    std::thread worker([&] {
        loop.post([&] { log.push_back("a"); });
        loop.post([&] { log.push_back("b"); });
    });
    // Joining first makes sure both jobs are queued, and the log needs no lock because the jobs
    // run later on the test's own thread.
    worker.join();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(loop.runReady(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(FrontendLoopTest, TimersFireWhenDueInDueOrderAndCanBeCancelled) {
    loop.setTimeout(Millis(200), [&] { log.push_back("200"); });
    loop.setTimeout(Millis(100), [&] { log.push_back("100"); });
    const auto cancelled = loop.setTimeout(Millis(150), [&] { log.push_back("150"); });
    loop.cancel(cancelled);
    clock.advance(Millis(99));
    loop.runReady();
    EXPECT_TRUE(log.empty());
    // The clock now stands at 299 ms, so both remaining timers are due in the same turn and must
    // run by due time, although the 200 ms one was set first.
    clock.advance(Millis(200));
    loop.runReady();
    EXPECT_EQ(log, (std::vector<std::string>{"100", "200"}));
}

TEST_F(FrontendLoopTest, IntervalKeepsItsRhythmFromTheDueTime) {
    int fired = 0;
    const auto id = loop.setInterval(Millis(1000), [&] { ++fired; });
    clock.advance(Millis(1010));
    loop.runReady();
    // This reaches exactly 2000 ms. The next due time counts from 1000, when the first was due,
    // not from 1010, when it ran; otherwise it would be 2010 and only one firing would be seen.
    clock.advance(Millis(990));
    loop.runReady();
    EXPECT_EQ(fired, 2);
    loop.cancel(id);
    clock.advance(Millis(5000));
    loop.runReady();
    EXPECT_EQ(fired, 2);
}

TEST_F(FrontendLoopTest, AnIntervalMayCancelItselfOrSetTimersWhileItFires) {
    int fired = 0;
    FrontendLoop::TimerId id = 0;
    // The id is captured by reference because it is assigned only after the job has been built.
    id = loop.setInterval(Millis(100), [&] {
        if (++fired == 2) loop.cancel(id);
        loop.setTimeout(Millis(0), [&] { log.push_back("set while firing"); });
    });
    for (int turn = 0; turn < 5; ++turn) {
        clock.advance(Millis(100));
        loop.runReady();
    }
    EXPECT_EQ(fired, 2);
    // The interval fires at 100 and 200 ms and each firing sets one timeout, so five turns leave
    // two entries.
    EXPECT_EQ(log.size(), 2u);
}

// Timers set again and again take the list nodes that earlier ones left: what a job holds goes as soon as
// its timer has fired or is cancelled, and a later timer in the same node runs only its own job.
TEST_F(FrontendLoopTest, ATimerThatFiredOrWasCancelledLetsGoOfItsJobAtOnce) {
    const auto held = std::make_shared<int>(0);
    for (int round = 0; round < 40; ++round) {
        const auto fires =
            loop.setTimeout(Millis(10), [held, round, this] { log.push_back(std::to_string(round)); });
        const auto cancelled = loop.setTimeout(Millis(5), [held] { *held = -1; });
        // Three owners: the local pointer and the captures of the two waiting jobs. Cancelling
        // drops one, and firing drops the other.
        EXPECT_EQ(held.use_count(), 3);
        loop.cancel(cancelled);
        EXPECT_EQ(held.use_count(), 2) << round;
        clock.advance(Millis(10));
        loop.runReady();
        EXPECT_EQ(held.use_count(), 1) << round;
        loop.cancel(fires);  // fired already: nothing
    }
    // Still 0, so none of the cancelled jobs ran.
    EXPECT_EQ(*held, 0);
    ASSERT_EQ(log.size(), 40u);
    EXPECT_EQ(log.back(), "39");
}

TEST_F(FrontendLoopTest, SleepResumesTheCoroutineOnTheLoop) {
    spawn(
        [&]() -> Task<void> {
            log.push_back("before");
            co_await loop.sleep(Millis(500));
            log.push_back("after");
        },
        nullptr);
    // One millisecond short of the sleep, so the coroutine must still be suspended.
    clock.advance(Millis(499));
    loop.runReady();
    EXPECT_EQ(log, std::vector<std::string>{"before"});
    clock.advance(Millis(1));
    loop.runReady();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

}  // namespace
}  // namespace velmor
