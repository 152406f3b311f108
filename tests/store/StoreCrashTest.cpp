#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "bridge/Message.hpp"
#include "tests/store/CrashRecord.hpp"
#include "tests/store/TempFolder.hpp"

namespace velmor {
namespace {

using bridge::Json;

// A child that saves in a loop; its standard output is a pipe carrying the counters of completed saves.
class SavingChild {
public:
    explicit SavingChild(const std::string& storeFile) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        reports_ = ends[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        const std::string program = VELMOR_STORE_CRASH_CHILD;
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(storeFile.c_str()), nullptr};
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        if (spawned != 0) throw std::runtime_error("posix_spawn failed");
    }
    SavingChild(const SavingChild&) = delete;
    SavingChild& operator=(const SavingChild&) = delete;
    ~SavingChild() {
        if (pid_ > 0) killNow();
        ::close(reports_);
    }

    // Waits, with a bound, until the child has completed its first save.
    bool waitForFirstSave() {
        pollfd ready{reports_, POLLIN, 0};
        if (::poll(&ready, 1, 10'000) != 1) return false;
        return readReport().has_value();
    }

    void killNow() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    // After the kill: the counter of the last save the child saw complete.
    std::int64_t lastCompletedSave() {
        std::int64_t last = 0;
        while (auto report = readReport()) last = *report;
        return last;
    }

private:
    std::optional<std::int64_t> readReport() {
        std::int64_t counter = 0;
        if (::read(reports_, &counter, sizeof counter) != sizeof counter) return std::nullopt;
        return counter;
    }

    pid_t pid_ = -1;
    int reports_ = -1;
};

TEST(StoreCrash, AKillAtAnyMomentLeavesOneCompleteRecordNoOlderThanTheLastCompletedSave) {
    test::TempFolder temp;
    const auto storeFile = temp.path() / "save-data.json";
    std::mt19937 random(20240611);  // fixed, so every run tries the same moments
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 3000);
    // A count, not a time: a slow disk makes the run longer, never a failure.
    constexpr int kKills = 150;
    std::int64_t previous = 0;

    for (int kills = 0; kills < kKills; ++kills) {
        SavingChild child(storeFile.string());
        ASSERT_TRUE(child.waitForFirstSave()) << "kill " << kills;
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        child.killNow();
        const std::int64_t completed = child.lastCompletedSave();

        const auto text = test::readFile(storeFile);
        ASSERT_TRUE(text.has_value()) << "kill " << kills;
        const Json record = Json::parse(*text, nullptr, false);
        ASSERT_TRUE(record.is_object()) << "kill " << kills << ": " << text->substr(0, 80);
        ASSERT_TRUE(record.contains("counter") && record.contains("payload")) << "kill " << kills;
        const auto counter = record.at("counter").get<std::int64_t>();
        ASSERT_EQ(record.at("payload"), test::crashPayload(counter)) << "kill " << kills;
        ASSERT_GE(counter, completed) << "a completed save was lost";
        ASSERT_GE(counter, previous) << "the file went back to an older record";
        previous = counter;
    }
}

}  // namespace
}  // namespace velmor
