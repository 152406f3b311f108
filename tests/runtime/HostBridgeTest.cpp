/*
 * Tests the coroutine calls that the front end makes to its host, with a scripted transport in
 * place of the real one. Each test sets replies by operation name, spawns a coroutine that awaits
 * the bridge, and turns the loop so that replies and events arrive. What the bridge sent is then
 * read back from the transport's recorded requests. Replies need a turn of the loop, so results
 * must not be read before runReady().
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/runtime/HostBridge.hpp"
#include "tests/support/ScriptedTransport.hpp"

namespace velmor {
namespace {

struct HostBridgeTest : ::testing::Test {
    ManualClock clock;
    FrontendLoop loop{clock};
    test::ScriptedTransport transport{loop};
    HostBridge bridge{transport};
};

TEST_F(HostBridgeTest, TwoCallsInSequenceCompleteOnLaterTurnsWhileFramesGoOn) {
    transport.on("window.isAlwaysOnTop", [](const Json&) { return bridge::Reply::success(true); });
    std::vector<std::string> log;
    spawn(
        [&]() -> Task<void> {
            const bool onTop = co_await bridge.isAlwaysOnTop();
            log.push_back(onTop ? "on top" : "normal");
            co_await bridge.setAlwaysOnTop(false);
            log.push_back("set");
        },
        nullptr);
    int frames = 0;
    // The limit of ten turns makes a call that never completes fail the test instead of hanging
    // it.
    while (log.size() < 2 && frames < 10) {
        loop.runReady();
        ++frames;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"on top", "set"}));
    EXPECT_EQ(frames, 2);  // one turn per completion: nothing blocked a frame
    // An ASSERT, because the lines below index the second request.
    ASSERT_EQ(transport.requests().size(), 2u);
    EXPECT_EQ(transport.requests()[1].operation, "window.setAlwaysOnTop");
    EXPECT_EQ(transport.requests()[1].origin, "main");
    EXPECT_EQ(transport.requests()[1].args, (Json{{"alwaysOnTop", false}}));
}

TEST_F(HostBridgeTest, AFailedRequestThrowsTheHostText) {
    transport.on("store.clear", [](const Json&) { return bridge::Reply::failure("not allowed"); });
    std::string error;
    spawn(
        [&]() -> Task<void> {
            // The failure reply surfaces as an exception at the co_await, so the coroutine can
            // catch it like any other.
            try {
                co_await bridge.invoke("store.clear");
            } catch (const BridgeError& e) {
                error = e.what();
            }
        },
        nullptr);
    loop.runReady();
    EXPECT_EQ(error, "not allowed");
}

TEST_F(HostBridgeTest, StoreGetTellsAStoredNullFromAMissingKey) {
    // The reply is a pair of the value and whether the key exists; the value alone is null in both
    // cases and could not tell them apart.
    transport.on("store.get", [](const Json& args) {
        return args.at("key") == "present" ? bridge::Reply::success(Json::array({nullptr, true}))
                                           : bridge::Reply::success(Json::array({nullptr, false}));
    });
    // An empty optional means a missing key, while an optional holding a JSON null means that null
    // was stored.
    std::optional<Json> present, missing;
    spawn(
        [&]() -> Task<void> {
            present = co_await bridge.storeGet(1, "present");
            missing = co_await bridge.storeGet(1, "missing");
        },
        nullptr);
    // One turn for each of the two calls, since the second is sent only after the first has
    // completed.
    loop.runReady();
    loop.runReady();
    ASSERT_TRUE(present.has_value());
    EXPECT_TRUE(present->is_null());
    EXPECT_FALSE(missing.has_value());
}

TEST_F(HostBridgeTest, EventsReachTheListenerUntilUnlisten) {
    std::vector<Json> payloads;
    bridge::ListenerId id = 0;
    spawn(
        [&]() -> Task<void> {
            id = co_await bridge.listen("activity-changed",
                                        [&](const Json& event) { payloads.push_back(event.at("payload")); });
        },
        nullptr);
    // The id is filled in only once this turn delivers the reply to listen(), and the unlisten
    // below needs it.
    loop.runReady();
    transport.emit("activity-changed", true);
    loop.runReady();
    spawn([&]() -> Task<void> { co_await bridge.unlisten("activity-changed", id); }, nullptr);
    loop.runReady();
    const auto unlistens = transport.requestsFor("event.unlisten");
    ASSERT_EQ(unlistens.size(), 1u);
    EXPECT_EQ(unlistens[0].args, (Json{{"event", "activity-changed"}, {"handler", id}}));
    // The double still hands events to the old id, as a host that sent one before it saw the unlisten.
    transport.emit("activity-changed", false);
    loop.runReady();
    // Only the first payload arrived: the bridge itself drops events for a listener that was
    // removed.
    EXPECT_EQ(payloads, std::vector<Json>{true});
}

}  // namespace
}  // namespace velmor
