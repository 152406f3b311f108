/*
 * Tests the coroutine type and its callback awaiter without a loop or threads. spawn() runs a
 * coroutine at once up to its first real wait, and the test then resumes it by calling the stored
 * completion by hand. Results and exceptions pass from an awaited task to the one awaiting it, and
 * an exception that leaves the outermost one goes to the handler given to spawn().
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/runtime/Task.hpp"

namespace velmor {
namespace {

// A hand-driven completion: the test decides when the awaited value arrives.
struct Pending {
    std::vector<CallbackAwaiter<int>::Complete> waiting;
    CallbackAwaiter<int> wait() {
        return CallbackAwaiter<int>(
            [this](CallbackAwaiter<int>::Complete done) { waiting.push_back(std::move(done)); });
    }
    void complete(int value) {
        // The completion is taken off the list before it is called, because the call resumes the
        // coroutine, which may reach its next wait() and add to the same list meanwhile.
        auto done = std::move(waiting.front());
        waiting.erase(waiting.begin());
        done(value);
    }
};

Task<int> addTwo(Pending& pending) {
    const int first = co_await pending.wait();
    const int second = co_await pending.wait();
    co_return first + second;
}

Task<void> fails() {
    throw std::runtime_error("broken");
    // Never reached, but its presence makes the function a coroutine, so the exception is kept in
    // the task and thrown at the co_await.
    co_return;
}

TEST(Task, AwaitsStepsInOrderAndHandsTheResultUp) {
    Pending pending;
    std::vector<std::string> log;
    spawn(
        [&]() -> Task<void> {
            log.push_back("start");
            const int sum = co_await addTwo(pending);
            log.push_back("sum " + std::to_string(sum));
        },
        nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    pending.complete(2);
    // The first value only brings addTwo() to its second wait, so the sum is not logged yet; 40
    // then completes it to 42.
    EXPECT_EQ(log.size(), 1u);
    pending.complete(40);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "sum 42"}));
}

TEST(Task, CompletionInsideTheStartDoesNotSuspend) {
    int seen = 0;
    spawn(
        [&]() -> Task<void> {
            // The completion is called before the awaiter's start has returned, so the value must
            // be there as soon as spawn() returns.
            seen = co_await CallbackAwaiter<int>([](CallbackAwaiter<int>::Complete done) { done(7); });
        },
        nullptr);
    EXPECT_EQ(seen, 7);
}

TEST(Task, AFailureReachesTheAwaiterAndThenTheErrorHandler) {
    bool caughtInside = false;
    std::string reported;
    spawn(
        [&]() -> Task<void> {
            try {
                co_await fails();
            } catch (const std::runtime_error&) {
                caughtInside = true;
            }
            // The second failure is not caught inside, so it ends the coroutine and reaches the
            // handler below.
            co_await fails();
        },
        [&](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                reported = e.what();
            }
        });
    EXPECT_TRUE(caughtInside);
    EXPECT_EQ(reported, "broken");
}

}  // namespace
}  // namespace velmor
