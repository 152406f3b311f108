/*
 * Drives the store service through its requests and compares the replies with what is on disk. A
 * load answers a number, the rid, which the later get, set and save requests pass back to name the
 * store. Timed saves run on a scheduler that moves only when a test advances it, so delays are
 * checked to the millisecond without waiting. The fixture's helpers build the requests and unwrap
 * the replies, and the tests then read the save file directly.
 */
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/store/StoreService.hpp"
#include "tests/store/StoreFolderFixture.hpp"
#include "tests/support/NamedByName.hpp"

namespace velmor::host {
namespace {

namespace fs = std::filesystem;
using bridge::Json;
using std::chrono::milliseconds;
using test::readFile;
using test::writeFile;

class StoreServiceTest : public test::StoreFolderFixture {
protected:
    // A failed reply marks the test as failed but does not stop it, so the caller still gets a
    // value back.
    Json valueOf(const bridge::Reply& reply) {
        EXPECT_TRUE(reply.ok()) << reply.error.value_or("");
        return reply.value;
    }

    // The default path is relative and resolves against the fixture's folder, which makes it the
    // same file that file() names.
    std::int64_t load(Json options = Json::object(), const std::string& path = "save-data.json") {
        return valueOf(service.load({{"path", path}, {"options", std::move(options)}})).get<std::int64_t>();
    }
    // [value, exists]
    Json get(std::int64_t rid, const std::string& key) {
        return valueOf(service.get({{"rid", rid}, {"key", key}}));
    }
    void set(std::int64_t rid, const std::string& key, Json value) {
        valueOf(service.set({{"rid", rid}, {"key", key}, {"value", std::move(value)}}));
    }
    // Hands back the whole reply, unlike the other helpers, because some tests expect the save to
    // fail.
    bridge::Reply save(std::int64_t rid) { return service.save({{"rid", rid}}); }

    // The callback reads the folder member when it is called, so a test may point it elsewhere
    // before its first load.
    StoreService service{scheduler, [this] { return std::optional<fs::path>(folder); }};
};

const Json DEFAULTS = {{"stamina", 100}, {"items", Json::array()}};

TEST_F(StoreServiceTest, FirstStartWorksFromTheDefaultsAndCreatesTheFileOneDelayAfterTheFirstSet) {
    const auto rid = load({{"defaults", DEFAULTS}});
    EXPECT_EQ(get(rid, "stamina"), Json::array({100, true}));
    EXPECT_EQ(get(rid, "absent"), Json::array({nullptr, false}));
    EXPECT_FALSE(fs::exists(file())) << "opening never writes";

    set(rid, "currency", 5);
    // One millisecond short of the delay: nothing may be written yet, and the next millisecond has
    // to bring the file.
    scheduler.advance(milliseconds(99));
    EXPECT_FALSE(fs::exists(file()));
    scheduler.advance(milliseconds(1));
    // The save writes the whole record, with the defaults that were never set as well as the
    // changed key.
    EXPECT_EQ(fileContents(), (Json{{"stamina", 100}, {"items", Json::array()}, {"currency", 5}}));
}

TEST_F(StoreServiceTest, ExitSaveWritesEveryOpenStoreEvenUnchanged) {
    load({{"defaults", DEFAULTS}});
    // An absolute path is used as it is, outside the data folder. Without defaults this store is
    // empty, hence the bare braces expected below.
    load({{"autoSave", false}}, (temp.path() / "other.json").string());
    service.saveAll();
    EXPECT_EQ(fileContents(), DEFAULTS);
    EXPECT_EQ(readFile(temp.path() / "other.json"), "{}");
}

TEST_F(StoreServiceTest, FileValuesOverrideDefaultsAndUnknownKeysAreKeptAndWrittenBack) {
    // The file covers three cases at once: stamina overrides a default, items is missing and comes
    // from the defaults, and extra is unknown to them.
    writeFile(file(), R"({"stamina": 42.5, "extra": {"b": 1, "a": null}})");
    const auto rid = load({{"defaults", DEFAULTS}});
    EXPECT_EQ(get(rid, "stamina"), Json::array({42.5, true}));
    EXPECT_EQ(get(rid, "items"), Json::array({Json::array(), true}));
    EXPECT_EQ(get(rid, "extra"), Json::array({{{"a", nullptr}, {"b", 1}}, true}));
    ASSERT_TRUE(save(rid).ok());
    // The exact text is compared, which fixes the layout: two spaces of indentation, keys in
    // sorted order, no newline at the end. In extra the input has b before a, and the output has a
    // first.
    EXPECT_EQ(
        readFile(file()),
        "{\n  \"extra\": {\n    \"a\": null,\n    \"b\": 1\n  },\n  \"items\": [],\n  \"stamina\": 42.5\n}");
}

TEST_F(StoreServiceTest, AStoredNullIsAPresentKey) {
    writeFile(file(), R"({"fromFile": null})");
    const auto rid = load();
    set(rid, "fromSet", nullptr);
    // The second element tells a stored null from a missing key, which answers null and false.
    EXPECT_EQ(get(rid, "fromFile"), Json::array({nullptr, true}));
    EXPECT_EQ(get(rid, "fromSet"), Json::array({nullptr, true}));
}

class DamagedFileTest : public StoreServiceTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedFileTest, IsToleratedAndKeptAsideOnceBeforeTheFirstWriteReplacesIt) {
    const std::string damaged = GetParam();
    writeFile(file(), damaged);
    // An earlier damaged copy already lies there, so the test also shows that the newer one
    // replaces it.
    writeFile(folder / "save-data.json.bad", "an older damaged file");

    const auto rid = load({{"defaults", DEFAULTS}});
    EXPECT_EQ(get(rid, "stamina"), Json::array({100, true}));
    EXPECT_EQ(readFile(file()), damaged) << "untouched until the first write";

    set(rid, "stamina", 7);
    scheduler.advance(milliseconds(100));
    EXPECT_EQ(fileContents(), (Json{{"stamina", 7}, {"items", Json::array()}}));
    EXPECT_EQ(readFile(folder / "save-data.json.bad"), damaged);

    set(rid, "stamina", 8);
    ASSERT_TRUE(save(rid).ok());
    // The file was good by the time of this second save. Setting it aside again would have
    // overwritten the damaged copy with the record holding 7.
    EXPECT_EQ(readFile(folder / "save-data.json.bad"), damaged) << "a good file must not be kept aside";
}

// Two of these, the array and the string, are valid JSON but not objects, and a store needs an
// object at the top.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         ::testing::Values("", "{\"stamina\": 55", "[1, 2]", "\"text\"", "not json"));

TEST_F(StoreServiceTest, TenChangesFiftyMillisecondsApartAreWrittenOnceAfterTheLast) {
    const auto rid = load();
    for (int i = 0; i < 10; ++i) {
        // The first change falls at 0 ms and the tenth at 450 ms. Each change restarts the delay
        // of 100 ms, so 549 ms must still show no file and 550 ms must show it.
        if (i > 0) scheduler.advance(milliseconds(50));
        set(rid, "n", i);
    }
    // The last change came at 450 ms.
    scheduler.advance(milliseconds(99));
    EXPECT_FALSE(fs::exists(file()));
    scheduler.advance(milliseconds(1));
    EXPECT_EQ(fileContents(), (Json{{"n", 9}}));
    EXPECT_EQ(scheduler.waiting(), 0u) << "no second write is waiting";
}

struct AutoSaveCase {
    const char* name;
    std::optional<Json> option;         // none: not given
    // Zero and none differ: zero means that set itself writes, none that no amount of time does.
    std::optional<int> writtenAfterMs;  // none: never written automatically
};

// Test names and failure messages show the case by its name.
void PrintTo(const AutoSaveCase& value, std::ostream* out) {
    *out << value.name;
}

class AutoSaveOptionTest : public StoreServiceTest, public ::testing::WithParamInterface<AutoSaveCase> {};

TEST_P(AutoSaveOptionTest, DecidesWhenAChangeIsWritten) {
    const auto& param = GetParam();
    Json options = Json::object();
    // Without a given option the key is left out altogether, which is not the same as sending
    // null.
    if (param.option) options["autoSave"] = *param.option;
    const auto rid = load(options);
    set(rid, "k", 1);
    // An empty optional never equals 0, so only the Zero case enters here. It has to leave early,
    // since the code below would advance the clock by -1 ms.
    if (param.writtenAfterMs == 0) {
        EXPECT_TRUE(fs::exists(file())) << "written before set answers";
        return;
    }
    // For a store that never saves by itself, 10 seconds stand in for never. The last check then
    // expects the file to be still absent.
    const int writtenAfter = param.writtenAfterMs.value_or(10'000);
    scheduler.advance(milliseconds(writtenAfter - 1));
    EXPECT_FALSE(fs::exists(file()));
    scheduler.advance(milliseconds(1));
    EXPECT_EQ(fs::exists(file()), param.writtenAfterMs.has_value());
}

INSTANTIATE_TEST_SUITE_P(Options, AutoSaveOptionTest,
                         ::testing::Values(AutoSaveCase{"Missing", std::nullopt, 100},
                                           AutoSaveCase{"True", true, 100},
                                           AutoSaveCase{"False", false, std::nullopt},
                                           AutoSaveCase{"Zero", 0, 0}, AutoSaveCase{"Delay", 250, 250}),
                         test::NamedByName());

TEST_F(StoreServiceTest, ExplicitSaveWritesAtOnceAndCancelsThePendingSave) {
    const auto rid = load();
    set(rid, "k", 1);
    ASSERT_TRUE(save(rid).ok());
    EXPECT_EQ(fileContents(), (Json{{"k", 1}}));
    // With the file gone, a save that was still pending would show itself by creating it again.
    fs::remove(file());
    scheduler.advance(milliseconds(500));
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(StoreServiceTest, TheSamePathTwiceAnswersTheSameStoreAndIgnoresTheNewOptions) {
    const auto rid = load({{"defaults", {{"a", 1}}}});
    EXPECT_EQ(load({{"defaults", {{"a", 2}, {"b", 3}}}, {"autoSave", false}}), rid);
    EXPECT_EQ(load(Json::object(), file().string()), rid) << "an absolute path to the same file";
    // The first load's defaults stay in force: a remains 1 instead of 2, and b was never added.
    EXPECT_EQ(get(rid, "a"), Json::array({1, true}));
    EXPECT_EQ(get(rid, "b"), Json::array({nullptr, false}));
    set(rid, "a", 4);
    scheduler.advance(milliseconds(100));
    EXPECT_TRUE(fs::exists(file())) << "automatic saving is still on";
    EXPECT_NE(load(Json::object(), "other.json"), rid);
}

TEST_F(StoreServiceTest, RequestsThatCannotBeServedAnswerAnErrorAndChangeNothing) {
    const auto rid = load();
    // Only one store has been opened, so the number after its rid belongs to none.
    const Json unknown = rid + 1;
    // Three requests name an unknown store, one set lacks its value, one load lacks its path, and
    // one gives autoSave a word where a boolean or a number belongs.
    const std::vector<bridge::Reply> refused = {
        service.get({{"rid", unknown}, {"key", "k"}}),
        service.set({{"rid", unknown}, {"key", "k"}, {"value", 1}}),
        service.save({{"rid", unknown}}),
        service.set({{"rid", rid}, {"key", "k"}}),
        service.load({{"options", Json::object()}}),
        service.load({{"path", "x.json"}, {"options", {{"autoSave", "soon"}}}}),
    };
    for (const auto& reply : refused) {
        ASSERT_FALSE(reply.ok());
        EXPECT_FALSE(reply.error->empty());
    }
    EXPECT_NE(refused[0].error->find("handle"), std::string::npos) << *refused[0].error;
    // The set without a value must not have stored null under the key, which would answer true
    // here.
    EXPECT_EQ(get(rid, "k"), Json::array({nullptr, false}));
    scheduler.advance(milliseconds(1000));
    EXPECT_FALSE(fs::exists(file()));
}

TEST(StoreServiceWithoutDataFolder, RefusesRelativePathsButOpensAbsoluteOnes) {
    test::TempFolder temp;
    test::ManualScheduler scheduler;
    // The callback answers that there is no data folder, so a relative path has nothing to resolve
    // against.
    StoreService service(scheduler, [] { return std::optional<fs::path>(); });
    const auto relative = service.load({{"path", "save-data.json"}});
    ASSERT_FALSE(relative.ok());
    EXPECT_NE(relative.error->find("data folder"), std::string::npos) << *relative.error;
    EXPECT_TRUE(service.load({{"path", (temp.path() / "save-data.json").string()}}).ok());
}

TEST_F(StoreServiceTest, AFolderThatCannotBeWrittenFailsOnlyTheExplicitSaveAndKeepsTheValues) {
    // A regular file where a parent folder should be stops every user, root too.
    const fs::path blocker = temp.path() / "blocker";
    writeFile(blocker, "");
    // Changed before the first load, so the store's path runs through a regular file and its
    // folder cannot be created.
    folder = blocker / "com.velmor.app";
    const auto rid = load();

    set(rid, "k", 1);
    // The automatic save fails here without an exception reaching the test, and so does saveAll
    // below. Only the explicit save answers an error.
    scheduler.advance(milliseconds(100));
    const auto failed = save(rid);
    ASSERT_FALSE(failed.ok());
    EXPECT_FALSE(failed.error->empty());
    service.saveAll();
    EXPECT_EQ(get(rid, "k"), Json::array({1, true}));

    fs::remove(blocker);
    set(rid, "k", 2);
    // The failure is not final: the next change schedules another save, which now creates the
    // missing folder and the file.
    scheduler.advance(milliseconds(100));
    EXPECT_EQ(fileContents(), (Json{{"k", 2}}));
}

TEST_F(StoreServiceTest, ConcurrentChangesAndSavesLeaveTheLastContentsOnDisk) {
    const auto rid = load({{"autoSave", false}});
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer) {
        // The writer number is captured by value because the loop changes it while the threads
        // run.
        writers.emplace_back([&, writer] {
            for (int i = 0; i < 25; ++i) {
                set(rid, "w" + std::to_string(writer), i);
                save(rid);
            }
        });
    }
    for (auto& writer : writers) writer.join();
    // Each thread saves after its last set, so the final write has to hold 24 for all four. An
    // older snapshot landing after a newer one would leave a smaller number.
    EXPECT_EQ(fileContents(), (Json{{"w0", 24}, {"w1", 24}, {"w2", 24}, {"w3", 24}}));
}

}  // namespace
}  // namespace velmor::host
