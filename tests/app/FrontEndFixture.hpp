#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/app/Application.hpp"
#include "frontend/runtime/Task.hpp"
#include "tests/support/ScriptedStore.hpp"

namespace velmor::test {

inline std::filesystem::path repoAssets() {
    return std::filesystem::path(VELMOR_SOURCE_DIR) / "assets";
}

// The canvas application over a host double with a scripted store.
class FrontEndFixture : public ::testing::Test {
protected:
    // Replies still on their way are delivered while the front end lives, so no request it made is left
    // suspended for good.
    void TearDown() override {
        transport.release();
        settle();
    }
    // Runs the host's replies and the front end's work until nothing is left (bounded).
    void settle() {
        for (int round = 0; round < 1000; ++round) {
            if (hostSide.runReady() + app.loop().runReady() == 0) return;
        }
        FAIL() << "the front end kept finding work";
    }
    // Starts `task` and runs the front end until it is done; a failure fails the test.
    void runToEnd(Task<void> task) {
        bool done = false;
        spawn(
            [&]() -> Task<void> {
                co_await std::move(task);
                done = true;
            },
            [](std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                }
            });
        settle();
        ASSERT_TRUE(done);
    }
    void press(double x, double y, std::uint32_t buttons = bridge::PRIMARY) {
        app.pointer({bridge::PointerEvent::Kind::Press, x, y, buttons});
        app.pointer({bridge::PointerEvent::Kind::Release, x, y, 0});
    }
    std::size_t requests(const std::string& operation) const {
        return transport.requestsFor(operation).size();
    }

    ManualClock clock;
    FrontendLoop hostSide{clock};
    ScriptedTransport transport{hostSide};
    ScriptedStore store{transport};
    Application app{transport, repoAssets(), clock};
};

}  // namespace velmor::test
