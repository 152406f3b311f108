// What a store makes of whatever lies at its path: it always opens, never hangs, never reads without
// bound, and keeps what it cannot use.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/store/AtomicFile.hpp"
#include "host/store/KeyValueStore.hpp"
#include "host/store/StoreFileFormat.hpp"
#include "host/store/StoreFileReader.hpp"
#include "tests/store/StoreFolderFixture.hpp"

namespace velmor::host {
namespace {

namespace fs = std::filesystem;
using bridge::Json;
using std::chrono::milliseconds;
using test::readFile;
using test::writeFile;

const Json DEFAULTS = {{"currency", 0}};

// Builds valid JSON made only of arrays inside one another: nested(2) gives [[]].
std::string nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

// Names in the folder that belong to unfinished writes.
std::vector<std::string> temporariesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos) names.push_back(name);
    }
    return names;
}

class StoreFileHazardsTest : public test::StoreFolderFixture {
protected:
    // The tests plant files at the store's path before any store is opened, so the folder has to
    // exist first.
    StoreFileHazardsTest() { fs::create_directories(folder); }

    std::shared_ptr<KeyValueStore> open() {
        return std::make_shared<KeyValueStore>(scheduler, file(), DEFAULTS,
                                               KeyValueStore::DEFAULT_AUTO_SAVE_DELAY);
    }
    // Changes a value and lets the automatic save run.
    void change(KeyValueStore& store, int currency) {
        store.set("currency", currency);
        // The scheduler's time moves only here, so the save has run by the time this returns, and
        // tests can look at the disk straight away.
        scheduler.advance(milliseconds(100));
    }

    const fs::path bad = folder / "save-data.json.bad";
};

// Both sides of the limit are checked. MAX_STORE_NESTING - 1 arrays plus the object around them
// reach it exactly, while MAX_STORE_NESTING arrays are one level too many.
TEST_F(StoreFileHazardsTest, NestingUpToTheLimitIsReadAndDeeperIsDamaged) {
    // The top-level object is the first level.
    writeFile(file(), "{\"v\": " + nested(MAX_STORE_NESTING - 1) + "}");
    EXPECT_EQ(open()->get("v").second, true);

    for (const int levels : {MAX_STORE_NESTING, 100'000}) {
        SCOPED_TRACE(levels);
        const std::string text = "{\"v\": " + nested(levels) + "}";
        writeFile(file(), text);
        auto store = open();
        // False means the key is absent: a file that is too deep contributes no values at all, so
        // the store starts from the defaults.
        EXPECT_EQ(store->get("v").second, false);
        change(*store, 1);
        EXPECT_EQ(fileContents(), (Json{{"currency", 1}}));
        // The copy must equal the original text byte for byte. A record that was parsed and
        // written out again would not do.
        EXPECT_EQ(readFile(bad), text);
    }
}

TEST_F(StoreFileHazardsTest, AValueNestedDeeperThanTheFileMayHoldIsRefused) {
    auto store = open();
    // A value sits inside the top-level object, which uses up one level, so MAX_STORE_NESTING - 1
    // is the deepest that set accepts.
    EXPECT_NO_THROW(store->set("v", Json::parse(nested(MAX_STORE_NESTING - 1))));
    EXPECT_THROW(store->set("w", Json::parse(nested(MAX_STORE_NESTING))), std::invalid_argument);
    // The refused value must not have been stored before the throw, or the save below would write
    // a file that cannot be read again.
    EXPECT_FALSE(store->get("w").second);
    store->save();
    EXPECT_TRUE(parseStoreFile(*readFile(file())).has_value()) << "what is written reads back";
}

// Each is set aside whole by renaming, never read, and the save takes its place.
TEST_F(StoreFileHazardsTest, WhatIsNotARegularFileIsNeverReadAndIsMovedAsideAtTheFirstSave) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        // The type expected at the set-aside path, which shows that the object itself was moved
        // and not a copy of its contents.
        fs::file_type kept;
    };
    const Case cases[] = {
        {"named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"link to an endless device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
         fs::file_type::symlink},
        {"folder", [](const fs::path& at) { fs::create_directory(at); }, fs::file_type::directory},
    };
    for (const auto& hazard : cases) {
        SCOPED_TRACE(hazard.name);
        // The cases share one folder. remove_all is needed because the last case leaves a
        // directory, and on a symbolic link it removes the link, not the target.
        fs::remove_all(file());
        fs::remove_all(bad);
        hazard.make(file());
        // Returning from this call is part of the test: opening a pipe for reading normally blocks
        // until a writer comes, and /dev/zero never reaches an end.
        auto store = open();
        EXPECT_EQ(store->get("currency"), std::make_pair(Json(0), true));
        change(*store, 3);
        EXPECT_EQ(fileContents(), (Json{{"currency", 3}}));
        // symlink_status looks at the link itself. Plain status would follow it and report the
        // character device behind /dev/zero.
        EXPECT_EQ(fs::symlink_status(bad).type(), hazard.kept);
    }
}

TEST_F(StoreFileHazardsTest, AFileLargerThanASaveCanBeIsDamagedAndKeptWhole) {
    writeFile(file(), "{}");
    // One byte past the limit is the smallest size that must be turned down. The extension reads
    // as zero bytes after the braces.
    fs::resize_file(file(), MAX_STORE_FILE_BYTES + 1);  // sparse: costs no disk
    const StoreFileRead read = readStoreFile(file());
    EXPECT_EQ(read.kind, StoreFileRead::Kind::Damaged);
    auto store = open();
    change(*store, 4);
    EXPECT_EQ(fileContents(), (Json{{"currency", 4}}));
    EXPECT_EQ(fs::file_size(bad), MAX_STORE_FILE_BYTES + 1);
}

TEST_F(StoreFileHazardsTest, TheDamagedCopyReplacesALinkInItsPlaceAndNeverWritesThroughIt) {
    const fs::path victim = folder / "victim.txt";
    writeFile(victim, "precious");
    fs::create_symlink(victim, bad);
    // The object is cut off after its key, so the file counts as damaged and the first save has to
    // set it aside at the path where the link lies.
    writeFile(file(), "{\"currency\": ");
    auto store = open();
    change(*store, 5);
    EXPECT_EQ(readFile(victim), "precious");
    // A regular file here shows that the link was replaced. Writing through it would have left the
    // link in place and changed the victim.
    EXPECT_EQ(fs::symlink_status(bad).type(), fs::file_type::regular);
    EXPECT_EQ(readFile(bad), "{\"currency\": ");
}

TEST_F(StoreFileHazardsTest, OpeningRemovesOnlyThisStoresStaleTemporaries) {
    // Twice the age limit puts these files well past it, while the file named fresh1 keeps the
    // time at which it was just written.
    const auto longAgo = fs::file_time_type::clock::now() - 2 * STALE_TEMPORARY_AGE;
    for (const char* name :
         {"save-data.json.tmp-a1b2c3", "save-data.json.tmp-fresh1", "other.json.tmp-d4e5f6"}) {
        writeFile(folder / name, "{\"half\": ");
    }
    fs::last_write_time(folder / "save-data.json.tmp-a1b2c3", longAgo);
    // This one is as old as the file that gets removed, so only its name can be what saves it.
    fs::last_write_time(folder / "other.json.tmp-d4e5f6", longAgo);
    open();
    EXPECT_FALSE(fs::exists(folder / "save-data.json.tmp-a1b2c3"));
    EXPECT_TRUE(fs::exists(folder / "save-data.json.tmp-fresh1")) << "perhaps another copy's write";
    EXPECT_TRUE(fs::exists(folder / "other.json.tmp-d4e5f6")) << "another store's";
}

// A file the system will not let us read may be perfectly good: it is never written over, and the game
// plays on in memory. Root reads everything, so the store runs as an unprivileged user in a child.
TEST(StoreUnreadableFileTest, IsLeftAloneAndTheStorePlaysOnInMemory) {
    // The statement runs in a child process, whose exit code and error output are then matched.
    // The group is given up before the user, because setgid would fail once root is gone. Exit
    // code 10 means that privileges could not be dropped, 1 that a check failed. The file is made
    // readable again only after the saves, so that its contents can be compared.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(10);
            test::TempFolder temp;
            const fs::path file = temp.path() / "save-data.json";
            writeFile(file, R"({"currency": 250})");
            fs::permissions(file, fs::perms::none);
            test::ManualScheduler scheduler;
            auto store = std::make_shared<KeyValueStore>(scheduler, file, DEFAULTS,
                                                         KeyValueStore::DEFAULT_AUTO_SAVE_DELAY);
            store->set("currency", 7);
            scheduler.advance(milliseconds(100));
            bool refused = false;
            try {
                // An explicit save has to report the refusal by throwing, whereas saveQuietly
                // below must return normally: an exception from it would leave the statement and
                // fail the test.
                store->save();
            } catch (const std::runtime_error&) {
                refused = true;
            }
            store->saveQuietly();
            const bool playsOn = store->get("currency").first == 7;
            fs::permissions(file, fs::perms::owner_read);
            const bool untouched = readFile(file) == R"({"currency": 250})";
            std::_Exit(refused && playsOn && untouched && temporariesIn(temp.path()).empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "cannot be read");
}

// Each failure strikes at a different step of the replacement. For creation, a name of 250
// characters still fits the usual limit of 255, but a suffix such as .tmp-a1b2c3 adds 11 and makes
// 261.
TEST(AtomicFileTest, EveryFailureIsReportedAndLeavesNoTemporaryFile) {
    test::TempFolder temp;
    // Rename: the name is taken by a folder.
    const fs::path folderInTheWay = temp.path() / "save-data.json";
    fs::create_directory(folderInTheWay);
    EXPECT_THROW(replaceFileAtomically(folderInTheWay, "{}"), std::system_error);
    EXPECT_TRUE(fs::is_directory(folderInTheWay));

    // Creation: the temporary's name is longer than a name may be.
    EXPECT_THROW(replaceFileAtomically(temp.path() / std::string(250, 'n'), "{}"), std::system_error);

    // Writing: the process may not write files this large.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process. While it is ignored, the oversized write fails with an
    // error that can be reported.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const fs::path large = temp.path() / "large.json";
    // 65536 bytes against a limit of 4096 make the write fail partway. EXPECT rather than ASSERT
    // lets the test go on to restore the limit and the handler.
    EXPECT_THROW(replaceFileAtomically(large, std::string(64 * 1024, 'x')), std::system_error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(fs::exists(large));

    EXPECT_EQ(temporariesIn(temp.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace velmor::host
