#include "host/HostServices.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "tests/host/QueueFrontEnd.hpp"
#include "tests/support/TempFolder.hpp"

namespace velmor::host {
namespace {

using namespace std::chrono_literals;
using bridge::Json;

// Whether the pool has begun its shutdown: refused work is dropped at once, accepted work is kept.
bool refusesWork(Scheduler& pool) {
    const auto probe = std::make_shared<int>(0);
    pool.post([probe] {});
    return probe.use_count() == 1;
}

class HostServicesTest : public ::testing::Test {
protected:
    HostServicesTest() { services.bridge().attach(frontEnd); }

    // Sends a request and waits, with a bound, for its reply.
    Json call(const std::string& operation, Json args) {
        std::optional<bridge::Reply> reply;
        services.bridge().request({"main", operation, std::move(args)},
                                  [&reply](bridge::Reply r) { reply = r; });
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!reply && std::chrono::steady_clock::now() < deadline) {
            frontEnd.runPending();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(reply && reply->ok()) << operation;
        return reply ? reply->value : Json();
    }

    test::TempFolder temp;
    test::QueueFrontEnd frontEnd;
    HostServices services{[this] { return std::optional(temp.path()); }, UpdateSettings{},
                          [](const std::filesystem::path&, InstallerKind) {},
                          [](const MessageBoxRequest&) { return -1; }, [](ExitReason) {}};
};

// At the moment of closing, one change waits for its automatic save and a later one is still queued on
// the busy pool: both reach the file.
TEST_F(HostServicesTest, TheExitSaveHoldsAPendingAutomaticSaveAndAWriteStillQueued) {
    const Json rid = call("store.load", {{"path", "save-data.json"}, {"options", {{"autoSave", 60'000}}}});
    call("store.set", {{"rid", rid}, {"key", "waitingForItsSave"}, {"value", 1}});

    // Every pool thread busy until the shutdown has begun, so the next write stays queued until then.
    std::atomic<int> busy{0};
    for (int thread = 0; thread < 2; ++thread) {
        services.pool().post([this, &busy] {
            ++busy;
            while (!refusesWork(services.pool())) std::this_thread::sleep_for(1ms);
        });
    }
    while (busy < 2) std::this_thread::sleep_for(1ms);
    services.bridge().request({"main", "store.set", {{"rid", rid}, {"key", "queued"}, {"value", 2}}},
                              [](bridge::Reply) {});

    services.shutDown();
    EXPECT_EQ(Json::parse(test::readFile(temp.path() / "save-data.json").value_or("null")),
              (Json{{"waitingForItsSave", 1}, {"queued", 2}}));
}

}  // namespace
}  // namespace velmor::host
