/*
 * Races eight callers on one OnceThread and checks that a single start() reports success, that the
 * body runs, and that a later start() is refused.
 */
#include "host/activity/OnceThread.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace velmor::host {
namespace {

TEST(OnceThread, StartsOneThreadWhenManyCallersRace) {
    auto ran = std::make_shared<std::promise<void>>();
    std::future<void> bodyRan = ran->get_future();
    // A promise takes one value, so a second run of the body would make set_value throw.
    OnceThread once([ran] { ran->set_value(); });

    std::atomic<int> starters = 0;
    // Callers spin on this until all eight exist, so their start() calls come close together.
    std::atomic<bool> go = false;
    std::vector<std::thread> callers;
    for (int i = 0; i < 8; ++i) {
        callers.emplace_back([&] {
            while (!go) std::this_thread::yield();
            if (once.start()) ++starters;
        });
    }
    go = true;
    for (auto& caller : callers) caller.join();

    EXPECT_EQ(starters, 1);
    EXPECT_EQ(bodyRan.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(once.start());
}

}  // namespace
}  // namespace velmor::host
