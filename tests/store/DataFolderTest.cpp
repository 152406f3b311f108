/*
 * Checks which folder the host picks for its data from two environment variables. Each case sets
 * or unsets both before calling dataFolder(), so the values of the machine running the tests play
 * no part. An absolute XDG_DATA_HOME comes first, then a path below HOME, and with neither there
 * is no folder.
 */
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "host/platform/DataFolder.hpp"
#include "tests/support/EnvironmentVariable.hpp"
#include "tests/support/NamedByName.hpp"

namespace velmor::host {
namespace {

struct FolderCase {
    const char* name;
    // A pointer rather than a string, so that an unset variable can be told from one set to empty
    // text.
    const char* dataHome;  // nullptr: unset
    const char* home;
    std::optional<std::filesystem::path> expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const FolderCase& value, std::ostream* out) {
    *out << value.name;
}

using DataFolderTest = ::testing::TestWithParam<FolderCase>;

TEST_P(DataFolderTest, FollowsTheEnvironment) {
    // Both guards are named locals so that they last until the comparison is done.
    const test::EnvironmentVariable dataHome("XDG_DATA_HOME", GetParam().dataHome);
    const test::EnvironmentVariable home("HOME", GetParam().home);
    EXPECT_EQ(dataFolder(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Environments, DataFolderTest,
                         ::testing::Values(FolderCase{"DataHome", "/data", "/home/u", "/data/com.velmor.app"},
                                           FolderCase{"HomeWhenDataHomeUnset", nullptr, "/home/u",
                                                      "/home/u/.local/share/com.velmor.app"},
                                           FolderCase{"HomeWhenDataHomeEmpty", "", "/home/u",
                                                      "/home/u/.local/share/com.velmor.app"},
                                           FolderCase{"RelativeDataHomeIgnored", "data", "/home/u",
                                                      "/home/u/.local/share/com.velmor.app"},
                                           FolderCase{"NothingKnown", nullptr, nullptr, std::nullopt}),
                         test::NamedByName());

}  // namespace
}  // namespace velmor::host
