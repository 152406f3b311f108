#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "bridge/Message.hpp"
#include "tests/store/CrashRecord.hpp"
#include "tests/support/ChildProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace velmor {
namespace {

using bridge::Json;

TEST(StoreCrash, AKillAtAnyMomentLeavesOneCompleteRecordNoOlderThanTheLastCompletedSave) {
    test::TempFolder temp;
    const auto storeFile = temp.path() / "save-data.json";
    std::mt19937 random(20240611);  // fixed, so every run tries the same moments
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 3000);
    // A count, not a time: a slow disk makes the run longer, never a failure.
    constexpr int KILLS = 150;
    std::int64_t previous = 0;

    for (int kills = 0; kills < KILLS; ++kills) {
        // Saves in a loop, writing the counter of each completed save as a line.
        test::ChildProcess child({VELMOR_STORE_CRASH_CHILD, storeFile.string()});
        ASSERT_TRUE(child.waitForLine([](const std::string&) { return true; }, std::chrono::seconds(10)))
            << "kill " << kills << ": no first save";
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        child.kill();
        const std::int64_t completed = std::stoll(child.lines().back());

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
