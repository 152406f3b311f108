#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "host/ExitHandlers.hpp"
#include "host/SerialLane.hpp"
#include "host/UiThreadQueue.hpp"
#include "tests/support/ManualScheduler.hpp"

namespace velmor::host {
namespace {

TEST(UiThreadQueueTest, RunsInOrderAndLeavesJobsPostedMeanwhileForTheNextTurn) {
    UiThreadQueue queue;
    std::vector<int> ran;
    queue.post([&] {
        ran.push_back(1);
        queue.post([&] { ran.push_back(3); });
    });
    queue.post([&] { ran.push_back(2); });
    queue.runAll();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    queue.runAll();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(SerialLaneTest, RunsOneJobAtATimeInOrderAndCarriesOnPastAJobThatThrows) {
    test::ManualScheduler scheduler;
    SerialLane lane(scheduler);
    std::vector<int> ran;
    lane.post([&] {
        ran.push_back(1);
        lane.post([&] { ran.push_back(4); });
        // A pool that is shutting down runs what it holds but takes nothing new.
        EXPECT_EQ(scheduler.waiting(), 0u) << "later jobs must not wait for a new turn of the scheduler";
    });
    lane.post([] { throw std::runtime_error("failed"); });
    lane.post([&] { ran.push_back(3); });
    EXPECT_EQ(scheduler.waiting(), 1u) << "one job of the lane on the scheduler at a time";
    scheduler.runReady();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(scheduler.waiting(), 0u);

    lane.post([&] { ran.push_back(5); });
    scheduler.runReady();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4, 5}));
}

TEST(ExitHandlersTest, AFailingHandlerDoesNotKeepTheOthersFromRunning) {
    ExitHandlers handlers;
    std::vector<int> ran;
    handlers.add([&] { ran.push_back(1); });
    handlers.add([] { throw std::runtime_error("cannot write"); });
    handlers.add([&] { ran.push_back(3); });
    handlers.runAll();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace velmor::host
