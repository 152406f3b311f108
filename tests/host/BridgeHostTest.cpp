/*
 * Drives the bridge that takes named requests from the front end, checks them against a list of
 * permitted operations, runs the service behind them on the UI thread or the pool, and hands the
 * reply back through the front end. The pool, the UI queue and the front end advance only when a
 * test runs them, so a test can stop between two stages and look. Requests go in through send or
 * request after serveImmediate has registered their service, while emitted events end up in a
 * vector the fixture keeps.
 */
#include "host/bridge/BridgeHost.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "host/UiThreadQueue.hpp"
#include "host/bridge/AllowList.hpp"
#include "tests/host/QueueFrontEnd.hpp"
#include "tests/support/ManualScheduler.hpp"

namespace velmor::host {
namespace {

using bridge::Json;
using bridge::Reply;

// The bridge is attached before each test body starts, so replies and events can flow at once; a
// test about the time before attaching has to build its own bridge.
class BridgeHostTest : public ::testing::Test {
protected:
    BridgeHostTest() {
        bridge.attach(frontEnd);
        bridge.setEventReceiver(
            [this](bridge::ListenerId id, const Json& event) { events.emplace_back(id, event); });
    }

    // Sends a request and returns where its reply will land once everything has run.
    std::shared_ptr<std::optional<Reply>> send(std::string operation, Json args = Json::object(),
                                               std::string origin = "main") {
        // The slot is shared with the callback because the reply may come after this function has
        // returned, or not at all. An empty optional means no answer yet, which differs from an
        // answer that carries an error.
        auto reply = std::make_shared<std::optional<Reply>>();
        bridge.request({std::move(origin), std::move(operation), std::move(args)},
                       [reply](Reply r) { *reply = std::move(r); });
        return reply;
    }

    // The front end comes last because jobs on the UI thread and the pool produce the replies and
    // events it delivers. Run first, it would leave them waiting for another round.
    void runEverything() {
        uiThread.runAll();
        pool.runReady();
        frontEnd.runPending();
    }

    // Serves every permitted store operation, counting calls.
    void serveStore() {
        for (const char* operation : {"store.load", "store.get", "store.set", "store.save"}) {
            bridge.serveImmediate(operation, [this](const Json&) {
                // Counted in the service itself, so a test can tell that a request had no effect
                // and not merely that its reply was an error.
                ++served;
                return Reply::success("served");
            });
        }
    }

    test::ManualScheduler pool;
    UiThreadQueue uiThread;
    test::QueueFrontEnd frontEnd;
    // Declared after the scheduler, the queue and the front end: members are built in this order
    // and destroyed in reverse, so the bridge never outlives what it was given.
    BridgeHost bridge{pool, uiThread};
    std::vector<std::pair<bridge::ListenerId, Json>> events;
    int served = 0;
};

struct RefusedCase {
    const char* operation;
    const char* origin;
};

// Two kinds of refusal share the table. Most rows name an operation that is not permitted, among
// them the empty name; the last two name permitted, served operations but come from an origin
// other than "main".
TEST_F(BridgeHostTest, RefusesWithoutEffectWhatIsNotOnTheListOrNotFromMain) {
    serveStore();
    const RefusedCase cases[] = {
        {"store.clear", "main"},  {"store.delete", "main"}, {"store.reset", "main"},   {"store.keys", "main"},
        {"store.reload", "main"}, {"process.exit", "main"}, {"no.such.thing", "main"}, {"", "main"},
        {"store.get", "other"},   {"store.set", ""},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(std::string(refused.operation) + " from " + refused.origin);
        auto reply = send(refused.operation, {{"rid", 1}, {"key", "k"}}, refused.origin);
        // Looked at before anything runs: the refusal is decided while the request is taken in,
        // without putting a job on the pool.
        EXPECT_EQ(pool.waiting(), 0u);
        runEverything();
        ASSERT_TRUE(reply->has_value());
        ASSERT_FALSE((*reply)->ok());
        EXPECT_FALSE((*reply)->error->empty());
    }
    EXPECT_EQ(served, 0);
}

// Being permitted and being served are separate: updater.check is on the list but has no service
// in this test, so its error says it is not available.
TEST_F(BridgeHostTest, ServesPermittedOperationsAndNamesTheUnservedOnes) {
    serveStore();
    auto stored = send("store.get", {{"rid", 1}, {"key", "k"}});
    auto update = send("updater.check");
    runEverything();
    ASSERT_TRUE(stored->has_value() && (*stored)->ok());
    EXPECT_EQ((*stored)->value, "served");
    ASSERT_TRUE(update->has_value());
    EXPECT_EQ((*update)->error, "updater.check is not available");
}

TEST_F(BridgeHostTest, OnlyPermittedOperationsCanBeServed) {
    // The list also binds the host's own code. Registering a service for an operation outside it
    // fails at once instead of leaving a service that no request could reach.
    EXPECT_THROW(bridge.serveImmediate("store.clear", [](const Json&) { return Reply::success(); }),
                 std::logic_error);
}

TEST_F(BridgeHostTest, RunsEachOperationWhereTheListSaysAndRepliesOnlyThroughTheFrontEnd) {
    bridge.serveImmediate("window.isAlwaysOnTop", [](const Json&) { return Reply::success(true); });
    serveStore();
    // These two assertions pin what the rest relies on: one operation for each place to run. If
    // the list changed, the test would stop here and not fail later for a confusing reason.
    ASSERT_EQ(findAllowed("window.isAlwaysOnTop"), RunsOn::UiThread);
    ASSERT_EQ(findAllowed("store.get"), RunsOn::Pool);

    auto window = send("window.isAlwaysOnTop");
    auto store = send("store.get", {{"rid", 1}, {"key", "k"}});
    // The UI queue is left alone on purpose. The window request was sent first, yet the store
    // request overtakes it because they wait in different places.
    pool.runReady();
    EXPECT_EQ(served, 1);              // the pool ran the store request...
    EXPECT_FALSE(store->has_value());  // ...but its reply waits for the front-end thread
    frontEnd.runPending();
    EXPECT_TRUE(store->has_value());
    EXPECT_FALSE(window->has_value());  // the UI thread has not run yet
    uiThread.runAll();
    frontEnd.runPending();
    ASSERT_TRUE(window->has_value());
    EXPECT_EQ((*window)->value, true);
}

// Each request carries its number and the service echoes it, so the order of the replies can be
// read from their values.
TEST_F(BridgeHostTest, CompletionsArriveInTheOrderTheyComplete) {
    std::vector<int> order;
    bridge.serveImmediate("app.version", [](const Json& args) { return Reply::success(args.at("n")); });
    for (int n = 0; n < 5; ++n) {
        bridge.request({"main", "app.version", {{"n", n}}},
                       [&order](Reply reply) { order.push_back(reply.value.get<int>()); });
    }
    runEverything();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// The exception must not escape into the thread that runs the service. It becomes an error reply
// containing the exception's text, so the caller still gets an answer.
TEST_F(BridgeHostTest, AThrowingServiceAnswersAnErrorText) {
    bridge.serveImmediate("store.set", [](const Json&) -> Reply { throw std::runtime_error("disk full"); });
    auto reply = send("store.set", {{"rid", 1}});
    runEverything();
    ASSERT_TRUE(reply->has_value());
    ASSERT_FALSE((*reply)->ok());
    EXPECT_NE((*reply)->error->find("disk full"), std::string::npos);
}

TEST_F(BridgeHostTest, RepliesWaitForTheFrontEndAndStopAtShutdown) {
    // A second bridge, because the fixture's is already attached. Its refusal is ready before
    // there is a front end to deliver it, so it has to be held until attach.
    BridgeHost unattached{pool, uiThread};
    test::QueueFrontEnd late;
    bool answered = false;
    unattached.request({"main", "no.such.thing", Json::object()}, [&answered](Reply) { answered = true; });
    unattached.attach(late);
    late.runPending();
    EXPECT_TRUE(answered);

    bridge.serveImmediate("app.name", [](const Json&) { return Reply::success("velmor"); });
    auto reply = send("app.name");
    // Closed while the request is still queued: whatever the service does afterwards, its reply
    // must not reach the front end any more.
    bridge.close();
    runEverything();
    EXPECT_FALSE(reply->has_value());
}

// Follows one subscription through its life: an event before it is not replayed, one during it
// arrives once, and one after unlisten is gone. Handler 8 listens to another name and must stay
// silent throughout.
TEST_F(BridgeHostTest, EventsReachListenersFromTheirSubscriptionUntilUnlisten) {
    bridge.emit("activity-changed", true);  // nobody listens yet: lost
    auto listened = send("event.listen", {{"event", "activity-changed"}, {"handler", 7}});
    send("event.listen", {{"event", "other-event"}, {"handler", 8}});
    runEverything();
    ASSERT_TRUE(listened->has_value() && (*listened)->ok());
    EXPECT_TRUE(events.empty());

    bridge.emit("activity-changed", false);
    runEverything();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, 7);
    // A listener receives an envelope and not the bare payload: the event's name, the id of the
    // listener it is meant for, and the payload.
    EXPECT_EQ(events[0].second, (Json{{"event", "activity-changed"}, {"id", 7}, {"payload", false}}));

    send("event.unlisten", {{"event", "activity-changed"}, {"handler", 7}});
    runEverything();
    // Emitted only after the unlisten request has run, since sending that request alone does not
    // end the subscription.
    bridge.emit("activity-changed", true);
    runEverything();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(BridgeHostTest, TheFrontEndCanSendEventsToAllOrToItsOwnWindow) {
    send("event.listen", {{"event", "ping"}, {"handler", 1}});
    send("event.listen", {{"event", "ping"}, {"handler", 2}});
    runEverything();
    send("event.emit", {{"event", "ping"}, {"payload", 1}});
    send("event.emitTo", {{"target", "main"}, {"event", "ping"}, {"payload", 2}});
    // No window has this name, so payload 3 must reach neither listener, although both listen to
    // "ping".
    send("event.emitTo", {{"target", "elsewhere"}, {"event", "ping"}, {"payload", 3}});
    // An event name must be text. The number 5 yields an error reply and adds no listener.
    auto malformed = send("event.listen", {{"event", 5}, {"handler", 3}});
    runEverything();
    std::vector<std::pair<bridge::ListenerId, Json>> expected;
    // Grouped by event and, within one event, in order of subscription: payload 1 to listeners 1
    // and 2, then payload 2 to listeners 1 and 2.
    for (int payload : {1, 2}) {
        for (bridge::ListenerId id : {1, 2})
            expected.emplace_back(id, Json{{"event", "ping"}, {"id", id}, {"payload", payload}});
    }
    EXPECT_EQ(events, expected);
    ASSERT_TRUE(malformed->has_value());
    EXPECT_FALSE((*malformed)->ok());
}

// Runs the newest job first, as a second pool thread may start a later request before an earlier one.
class OvertakingScheduler final : public Scheduler {
public:
    void post(Job job) override { jobs_.push_back(std::move(job)); }
    // The delay is ignored and the job simply joins the others. Nothing can be cancelled here, so
    // one id serves for all timers.
    TimerId after(std::chrono::milliseconds, Job job) override {
        post(std::move(job));
        return 0;
    }
    bool cancel(TimerId) override { return false; }
    void runAll() {
        while (!jobs_.empty()) {
            // Taken out of the vector before it runs, because a job may post another one and so
            // move the vector's elements.
            Job job = std::move(jobs_.back());
            jobs_.pop_back();
            job();
        }
    }

private:
    std::vector<Job> jobs_;
};

// With one pool job for each write, this scheduler would store 4, 3, 2, 1, 0. The expected 0 to 4
// therefore shows that the bridge itself keeps the order of writes to one key, and that the
// replies follow the same order.
TEST(BridgeHostOrderTest, WritesOfOneKeyReachTheStoreInTheOrderSentWhateverThePoolDoes) {
    OvertakingScheduler pool;
    UiThreadQueue uiThread;
    test::QueueFrontEnd frontEnd;
    BridgeHost bridge{pool, uiThread};
    bridge.attach(frontEnd);
    std::vector<int> written;
    bridge.serveImmediate("store.set", [&written](const Json& args) {
        written.push_back(args.at("value").get<int>());
        return Reply::success();
    });
    std::vector<int> replied;
    for (int volume = 0; volume < 5; ++volume) {
        bridge.request({"main", "store.set", {{"key", "volume"}, {"value", volume}}},
                       [&replied, volume](const Reply&) { replied.push_back(volume); });
    }
    pool.runAll();
    frontEnd.runPending();
    EXPECT_EQ(written, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(replied, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace velmor::host
