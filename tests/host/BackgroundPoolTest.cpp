#include "host/BackgroundPool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace velmor::host {
namespace {

using namespace std::chrono_literals;

constexpr auto kBound = 10s;
constexpr auto kNever = std::chrono::hours(1);

TEST(BackgroundPoolTest, RunsPostedAndTimedJobsAndSurvivesAThrowingOne) {
    BackgroundPool pool;
    std::promise<void> posted;
    std::promise<void> timed;
    pool.post([] { throw std::runtime_error("swallowed"); });
    pool.post([&posted] { posted.set_value(); });
    pool.after(1ms, [&timed] { timed.set_value(); });
    EXPECT_EQ(posted.get_future().wait_for(kBound), std::future_status::ready);
    EXPECT_EQ(timed.get_future().wait_for(kBound), std::future_status::ready);
}

TEST(BackgroundPoolTest, ACancelledTimerNeverRunsAndCancelTellsWhetherItWasWaiting) {
    BackgroundPool pool;
    std::atomic<bool> cancelledRan{false};
    const auto waiting = pool.after(kNever, [&cancelledRan] { cancelledRan = true; });
    EXPECT_TRUE(pool.cancel(waiting));
    EXPECT_FALSE(pool.cancel(waiting));

    std::promise<void> fired;
    const auto done = pool.after(0ms, [&fired] { fired.set_value(); });
    ASSERT_EQ(fired.get_future().wait_for(kBound), std::future_status::ready);
    EXPECT_FALSE(pool.cancel(done));
    pool.shutdown();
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
    ASSERT_EQ(started.get_future().wait_for(kBound), std::future_status::ready);
    pool.post([&finished] { ++finished; });  // queued behind the running job
    pool.after(kNever, [&refused] { ++refused; });

    auto stopping = std::async(std::launch::async, [&pool] { pool.shutdown(); });
    EXPECT_EQ(stopping.wait_for(50ms), std::future_status::timeout);  // still waiting for the running job
    release = true;
    ASSERT_EQ(stopping.wait_for(kBound), std::future_status::ready);
    EXPECT_EQ(finished, 2);
    pool.post([&refused] { ++refused; });
    pool.after(0ms, [&refused] { ++refused; });
    EXPECT_EQ(refused, 0);
}

}  // namespace
}  // namespace velmor::host
