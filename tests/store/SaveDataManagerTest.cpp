/*
 * Runs the front end's save data against the host's real store, with a scripted transport between
 * them that passes requests on and records them. complete() drives a task on the front-end loop,
 * and the manual scheduler stands for the host's time, so automatic saves reach the file only when
 * a test advances it or restarts the host. Tests therefore look at three places: the record in
 * memory, the requests sent and the file on disk. init() comes first in each test that changes
 * data.
 */
#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "frontend/game/SaveDataManager.hpp"
#include "host/store/StoreService.hpp"
#include "tests/support/ManualScheduler.hpp"
#include "tests/support/ScriptedTransport.hpp"
#include "tests/support/TempFolder.hpp"

namespace velmor {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The front end's save data over the host's real store, joined by a scripted bridge.
class SaveDataManagerTest : public ::testing::Test {
protected:
    SaveDataManagerTest() {
        for (const char* operation : {"store.load", "store.get", "store.set", "store.save"}) {
            // The name is captured as a std::string so that the comparisons below compare text and
            // not pointers. The service is reached through the member at each call, so requests go
            // to the new host after restartHost().
            transport.on(operation, [this, operation = std::string(operation)](const Json& args) {
                if (operation == "store.load") return service->load(args);
                if (operation == "store.get") return service->get(args);
                if (operation == "store.set") return service->set(args);
                return service->save(args);
            });
        }
    }

    // Runs a task on the front-end loop to its end and rethrows its failure.
    template <typename T>
    T complete(Task<T> task) {
        // An optional cannot hold void, so a void task stores a bool that only says it has
        // finished.
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
        std::exception_ptr failure;
        spawn(
            [&]() -> Task<void> {
                if constexpr (std::is_void_v<T>) {
                    co_await std::move(task);
                    result = true;
                } else {
                    result.emplace(co_await std::move(task));
                }
            },
            [&](std::exception_ptr error) { failure = error; });
        // The limit turns a task that never finishes into a failed test instead of an endless
        // loop.
        for (int turn = 0; !result && !failure && turn < 100; ++turn) loop.runReady();
        if (failure) std::rethrow_exception(failure);
        if (!result) throw std::runtime_error("the task did not finish");
        if constexpr (!std::is_void_v<T>) return *result;
    }

    // A missing file reads as JSON null, so a comparison with the expected object fails plainly
    // rather than on a parse error.
    Json fileContents() { return Json::parse(test::readFile(folder / "save-data.json").value_or("null")); }
    // The program ends in order (the exit save) and starts again with a fresh host.
    void restartHost() {
        // Must run on the old service: changes still waiting for their automatic save would
        // otherwise be lost with it. The new service gets the same scheduler and folder, but the
        // managers keep their records in memory.
        service->saveAll();
        service = std::make_unique<host::StoreService>(scheduler, dataFolder);
    }
    // Counts requests to change a key since the start of the test, not writes to the file.
    std::size_t writes() const { return transport.requestsFor("store.set").size(); }

    test::TempFolder temp;
    fs::path folder = temp.path() / "com.velmor.app";
    // The members below depend on this order: the service takes the scheduler and this function,
    // the transport takes the loop, the bridge the transport and the manager the bridge.
    std::function<std::optional<fs::path>()> dataFolder = [this] { return std::optional<fs::path>(folder); };
    test::ManualScheduler scheduler;
    std::unique_ptr<host::StoreService> service = std::make_unique<host::StoreService>(scheduler, dataFolder);
    ManualClock clock;
    FrontendLoop loop{clock};
    test::ScriptedTransport transport{loop};
    HostBridge bridge{transport};
    SaveDataManager manager{bridge};
};

void expectDefaults(const SaveData& data) {
    EXPECT_EQ(data.stamina, 100);
    EXPECT_EQ(data.currency, 0);
    EXPECT_TRUE(data.soundEnabled);
    EXPECT_EQ(data.volume, 0.8);
    EXPECT_FALSE(data.alwaysOnTop);
    EXPECT_TRUE(data.purchasedItems.empty());
    EXPECT_TRUE(data.itemQuantities.empty());
    EXPECT_EQ(data.tetrisHighScore, 0);
}

TEST_F(SaveDataManagerTest, FirstStartReadsEveryKeyInOrderAndGivesTheDefaults) {
    SaveData& data = complete(manager.init());
    EXPECT_EQ(&data, &manager.getData()) << "the record itself, not a copy";
    expectDefaults(data);

    const auto loads = transport.requestsFor("store.load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].args.at("path"), "save-data.json");
    EXPECT_EQ(loads[0].args.at("options").at("autoSave"), true);
    std::vector<std::string> order;
    for (const auto& get : transport.requestsFor("store.get")) order.push_back(get.args.at("key"));
    EXPECT_EQ(order, (std::vector<std::string>{"stamina", "currency", "soundEnabled", "volume", "alwaysOnTop",
                                               "purchasedItems", "itemQuantities", "tetrisHighScore"}));

    complete(manager.setCurrency(5));
    EXPECT_EQ(data.currency, 5);
    // The setter has finished, but the file is written later by the automatic save, so the host's
    // time must move first.
    scheduler.advance(milliseconds(100));
    // Only the currency was changed, yet the file holds all eight keys with their defaults.
    EXPECT_EQ(fileContents(), (Json{{"stamina", 100},
                                    {"currency", 5},
                                    {"soundEnabled", true},
                                    {"volume", 0.8},
                                    {"alwaysOnTop", false},
                                    {"purchasedItems", Json::array()},
                                    {"itemQuantities", Json::object()},
                                    {"tetrisHighScore", 0}}));
}

TEST_F(SaveDataManagerTest, StoredKeysKeepTheirValuesAndMissingOnesTakeDefaults) {
    test::writeFile(
        folder / "save-data.json",
        R"({"currency": 42, "purchasedItems": ["radio", "pc"], "itemQuantities": {"power_cell": 3}})");
    const SaveData& data = complete(manager.init());
    EXPECT_EQ(data.currency, 42);
    EXPECT_EQ(data.purchasedItems, (std::vector<std::string>{"radio", "pc"}));
    EXPECT_EQ(data.itemQuantities, (std::map<std::string, int>{{"power_cell", 3}}));
    EXPECT_EQ(data.stamina, 100);
    EXPECT_EQ(data.volume, 0.8);
    EXPECT_TRUE(manager.hasPurchasedItem("pc"));
    EXPECT_FALSE(manager.hasPurchasedItem("lamp"));
}

TEST_F(SaveDataManagerTest, NullAndWrongTypesTakeTheDefaults) {
    // All eight keys are present but unusable: 1.5 is no whole number, 1 is no boolean, a list is
    // no quantity table, and the score is far beyond the range of an int.
    test::writeFile(folder / "save-data.json", R"({"stamina": "full", "currency": 1.5, "soundEnabled": null,
        "volume": true, "alwaysOnTop": 1, "purchasedItems": "radio", "itemQuantities": ["power_cell"],
        "tetrisHighScore": 99999999999999999999})");
    expectDefaults(complete(manager.init()));
}

// As other JSON writers or a hand edit leave them: whole numbers as floats, a few bad entries in a list.
TEST_F(SaveDataManagerTest, HandEditedValuesKeepWhatCanBeKept) {
    // Numbers in whole-number fields are judged by value, not by spelling: 12.0 gives 12 and 3e2
    // gives 300. Stamina may have a fraction, so 57.5 stays as it is.
    test::writeFile(folder / "save-data.json", R"({"stamina": 57.5, "currency": 12.0, "tetrisHighScore": 3e2,
        "purchasedItems": ["radio", 3, null, "pc", "radio"],
        "itemQuantities": {"power_cell": 2, "lamp": "x", "cake": 1.0, "big": 1e20, "half": 0.5}})");
    const SaveData& data = complete(manager.init());
    EXPECT_EQ(data.stamina, 57.5);
    EXPECT_EQ(data.currency, 12);
    EXPECT_EQ(data.tetrisHighScore, 300);
    // The 3 and the null are dropped for their type and the second "radio" as a duplicate, while
    // the order of the rest is kept.
    EXPECT_EQ(data.purchasedItems, (std::vector<std::string>{"radio", "pc"}));
    // "lamp" is text, 1e20 does not fit an int and 0.5 is not whole, so only these three...
    // entries with usable counts remain, "cake" as 1.
    EXPECT_EQ(data.itemQuantities, (std::map<std::string, int>{{"power_cell", 2}, {"cake", 1}}));

    complete(manager.addPurchasedItem("lamp"));
    complete(manager.addItemQuantity("power_cell"));
    scheduler.advance(milliseconds(100));
    // A change sends the whole cleaned list, so entries dropped while reading also disappear from
    // the file.
    EXPECT_EQ(fileContents().at("purchasedItems"), Json::array({"radio", "pc", "lamp"}));
    EXPECT_EQ(fileContents().at("itemQuantities"), (Json{{"power_cell", 3}, {"cake", 1}}));
    EXPECT_EQ(fileContents().at("currency"), 12);
}

TEST_F(SaveDataManagerTest, ABatteryLevelSurvivesARestartUnrounded) {
    complete(manager.init());
    complete(manager.setStamina(57.35));
    complete(manager.setVolume(0.35));
    restartHost();
    // The raw text is searched because a longer spelling of the same double would pass a
    // comparison of parsed values.
    EXPECT_NE(test::readFile(folder / "save-data.json")->find("\"stamina\": 57.35"), std::string::npos);

    // A second manager is needed, since the first still has both values in memory and would prove
    // nothing about the file.
    SaveDataManager again(bridge);
    const SaveData& data = complete(again.init());
    EXPECT_EQ(data.stamina, 57.35);
    EXPECT_EQ(data.volume, 0.35);
}

TEST_F(SaveDataManagerTest, OwningAnItemTwiceWritesNothing) {
    complete(manager.init());
    complete(manager.addPurchasedItem("radio"));
    EXPECT_EQ(writes(), 1u);
    complete(manager.addPurchasedItem("radio"));
    EXPECT_EQ(writes(), 1u);
    complete(manager.addPurchasedItem("pc"));
    EXPECT_EQ(transport.requestsFor("store.set").back().args.at("value"), Json::array({"radio", "pc"}));
}

TEST_F(SaveDataManagerTest, QuantitiesCountFromZeroAndAnEmptiedEntryStays) {
    complete(manager.init());
    EXPECT_EQ(manager.getItemQuantity("power_cell"), 0);
    complete(manager.addItemQuantity("power_cell"));
    // The count goes from 0 to 1 and back to 0.
    complete(manager.addItemQuantity("power_cell", -1));
    EXPECT_EQ(manager.getItemQuantity("power_cell"), 0);
    EXPECT_EQ(transport.requestsFor("store.set").back().args.at("value"), (Json{{"power_cell", 0}}));
    // The host answers with the value and whether the key exists.
    EXPECT_EQ(service->get({{"rid", 1}, {"key", "itemQuantities"}}).value,
              Json::array({{{"power_cell", 0}}, true}));
}

TEST_F(SaveDataManagerTest, OnlyABetterScoreIsWritten) {
    complete(manager.init());
    complete(manager.setTetrisHighScore(10));
    complete(manager.setTetrisHighScore(10));
    // Neither an equal score nor a lower one sends a request, so the count stays at one until 11
    // arrives.
    complete(manager.setTetrisHighScore(4));
    EXPECT_EQ(writes(), 1u);
    EXPECT_EQ(manager.getTetrisHighScore(), 10);
    complete(manager.setTetrisHighScore(11));
    EXPECT_EQ(writes(), 2u);
    EXPECT_EQ(manager.getTetrisHighScore(), 11);
}

TEST_F(SaveDataManagerTest, HostFailuresReachTheCallerAndTheRecordKeepsTheNewValue) {
    complete(manager.init());
    // Replaces the forwarding handler for this operation only; loading and reading still reach the
    // real store.
    transport.on("store.set", [](const Json&) { return bridge::Reply::failure("disk on fire"); });
    try {
        complete(manager.setVolume(0.3));
        FAIL() << "the setter succeeded";
    } catch (const BridgeError& error) {
        EXPECT_STREQ(error.what(), "disk on fire");
    }
    // The error does not roll the record back, so after a failed setter memory can be ahead of the
    // store.
    EXPECT_EQ(manager.getData().volume, 0.3);

    transport.on("store.load", [](const Json&) { return bridge::Reply::failure("no data folder"); });
    // A new manager, because the fixture's own one has already opened its store.
    SaveDataManager unopened(bridge);
    EXPECT_THROW(complete(unopened.init()), BridgeError);
}

}  // namespace
}  // namespace velmor
