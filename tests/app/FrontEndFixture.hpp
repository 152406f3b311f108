#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frontend/app/Application.hpp"
#include "frontend/runtime/Task.hpp"
#include "tests/support/ScriptedTransport.hpp"

namespace velmor::test {

inline std::filesystem::path repoAssets() {
    return std::filesystem::path(VELMOR_SOURCE_DIR) / "assets";
}

// The canvas application over a host double whose store holds `stored` and takes every write.
class FrontEndFixture : public ::testing::Test {
protected:
    FrontEndFixture() {
        transport.on("store.load", [](const bridge::Json&) { return bridge::Reply::success(7); });
        transport.on("store.get", [this](const bridge::Json& args) {
            const auto found = stored.find(args.at("key").get<std::string>());
            if (found == stored.end()) return bridge::Reply::success(bridge::Json::array({nullptr, false}));
            return bridge::Reply::success(bridge::Json::array({found->second, true}));
        });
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
    void press(double x, double y, std::uint32_t buttons = bridge::kPrimary) {
        app.pointer({bridge::PointerEvent::Kind::Press, x, y, buttons});
        app.pointer({bridge::PointerEvent::Kind::Release, x, y, 0});
    }
    std::size_t requests(const std::string& operation) const {
        return transport.requestsFor(operation).size();
    }
    // The values written to a save key, in order.
    std::vector<bridge::Json> writes(const std::string& key) const {
        std::vector<bridge::Json> values;
        for (const auto& request : transport.requestsFor("store.set")) {
            if (request.args.at("key") == key) values.push_back(request.args.at("value"));
        }
        return values;
    }

    std::map<std::string, bridge::Json> stored;
    ManualClock clock;
    FrontendLoop hostSide{clock};
    ScriptedTransport transport{hostSide};
    Application app{transport, repoAssets(), clock};
};

}  // namespace velmor::test
