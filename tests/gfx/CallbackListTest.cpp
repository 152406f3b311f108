/*
 * Checks the order of calls in a callback list and what happens when callbacks change the list
 * during a call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frontend/gfx/CallbackList.hpp"

namespace velmor::gfx::test {
namespace {

TEST(CallbackListTest, CallsInOrderWithTheArguments) {
    Ticker ticker;
    std::vector<double> calls;
    ticker.add([&](double dt) { calls.push_back(dt); });
    ticker.add([&](double dt) { calls.push_back(dt * 10); });
    ticker.call(1.5);
    EXPECT_EQ(calls, (std::vector<double>{1.5, 15}));
}

TEST(CallbackListTest, CallbacksMayAddAndRemoveCallbacksWhileBeingCalled) {
    Ticker ticker;
    std::vector<int> calls;
    Ticker::Id second = 0;
    Ticker::Id self = 0;
    // `second` is captured by reference, as its id is assigned after this callback is added.
    // Removing it here stops it before its turn, while the callback added here waits for the next
    // call.
    ticker.add([&](double) {
        calls.push_back(1);
        ticker.remove(second);
        ticker.add([&](double) { calls.push_back(4); });
    });
    second = ticker.add([&](double) { calls.push_back(2); });
    self = ticker.add([&](double) {
        calls.push_back(3);
        ticker.remove(self);
    });

    ticker.call(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    ticker.call(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 4}));
    // The first callback remains, along with one added in each call; removing `second` again did
    // nothing.
    EXPECT_EQ(ticker.size(), 3u);
}

}  // namespace
}  // namespace velmor::gfx::test
