#include "host/BackgroundPool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

namespace velmor::host {
namespace {

using namespace std::chrono_literals;

constexpr auto BOUND = 10s;
constexpr auto NEVER = std::chrono::hours(1);

TEST(BackgroundPoolTest, RunsPostedAndTimedJobsAndSurvivesAThrowingOne) {
    BackgroundPool pool;
    std::promise<void> posted;
    std::promise<void> timed;
    pool.post([] { throw std::runtime_error("swallowed"); });
    pool.post([&posted] { posted.set_value(); });
    pool.after(1ms, [&timed] { timed.set_value(); });
    EXPECT_EQ(posted.get_future().wait_for(BOUND), std::future_status::ready);
    EXPECT_EQ(timed.get_future().wait_for(BOUND), std::future_status::ready);
}

TEST(BackgroundPoolTest, ACancelledTimerNeverRunsAndCancelTellsWhetherItWasWaiting) {
    BackgroundPool pool(1);
    std::atomic<bool> cancelledRan{false};
    const auto cancelled = pool.after(1ms, [&cancelledRan] { cancelledRan = true; });
    EXPECT_TRUE(pool.cancel(cancelled));
    EXPECT_FALSE(pool.cancel(cancelled));

    // Due well after the cancelled one: by the time it runs, the cancelled one would have run too.
    std::promise<void> fired;
    const auto later = pool.after(50ms, [&fired] { fired.set_value(); });
    ASSERT_EQ(fired.get_future().wait_for(BOUND), std::future_status::ready);
    EXPECT_FALSE(pool.cancel(later));
    EXPECT_FALSE(cancelledRan);
}

TEST(BackgroundPoolTest, ShutdownFinishesPostedJobsCancelsTimersAndRefusesNewWork) {
    BackgroundPool pool(1);
    std::promise<void> started;
    std::atomic<bool> release{false};
    std::atomic<int> finished{0};
    std::atomic<int> refused{0};
    pool.post([&] {
        started.set_value();
        while (!release) std::this_thread::yield();
        ++finished;
    });
    ASSERT_EQ(started.get_future().wait_for(BOUND), std::future_status::ready);
    pool.post([&finished] { ++finished; });  // queued behind the running job
    pool.after(NEVER, [&refused] { ++refused; });

    auto stopping = std::async(std::launch::async, [&pool] { pool.shutdown(); });
    EXPECT_EQ(stopping.wait_for(50ms), std::future_status::timeout);  // still waiting for the running job
    release = true;
    ASSERT_EQ(stopping.wait_for(BOUND), std::future_status::ready);
    EXPECT_EQ(finished, 2);

    // Refused work is dropped at once rather than kept for threads that will never run it.
    const auto work = std::make_shared<int>(0);
    pool.post([work] { ++*work; });
    pool.after(0ms, [work] { ++*work; });
    EXPECT_EQ(work.use_count(), 1) << "the pool kept work after its shutdown";
    EXPECT_EQ(refused, 0);
}

// A job stuck for good (a file system that stopped answering) must not keep the program from ending.
TEST(BackgroundPoolTest, ShutdownGivesUpOnAStuckJobAfterItsBound) {
    auto pool = std::make_unique<BackgroundPool>(1);
    // Shared with the job, which outlives this test.
    const auto release = std::make_shared<std::atomic<bool>>(false);
    const auto started = std::make_shared<std::promise<void>>();
    pool->post([release, started] {
        started->set_value();
        while (!*release) std::this_thread::sleep_for(1ms);
    });
    ASSERT_EQ(started->get_future().wait_for(BOUND), std::future_status::ready);

    auto stopping = std::async(std::launch::async, [&pool] {
        const bool finished = pool->shutdown(50ms);
        pool.reset();  // nor does the destructor wait for it
        return finished;
    });
    ASSERT_EQ(stopping.wait_for(BOUND), std::future_status::ready) << "shutdown waits for the stuck job";
    EXPECT_FALSE(stopping.get());
    *release = true;
}

}  // namespace
}  // namespace velmor::host
