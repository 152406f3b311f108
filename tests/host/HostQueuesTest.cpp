#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "host/ExitHandlers.hpp"
#include "host/UiThreadQueue.hpp"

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
