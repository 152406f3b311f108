#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "host/platform/DataFolder.hpp"

namespace velmor::host {
namespace {

struct FolderCase {
    const char* name;
    const char* dataHome;  // nullptr: unset
    const char* home;
    std::optional<std::filesystem::path> expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const FolderCase& value, std::ostream* out) {
    *out << value.name;
}

void setVariable(const char* name, const char* value) {
    if (value == nullptr) {
        ::unsetenv(name);
    } else {
        ::setenv(name, value, 1);
    }
}

class DataFolderTest : public ::testing::TestWithParam<FolderCase> {
protected:
    void TearDown() override {
        restore("XDG_DATA_HOME", savedDataHome_);
        restore("HOME", savedHome_);
    }

private:
    static std::optional<std::string> current(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        setVariable(name, value ? value->c_str() : nullptr);
    }

    std::optional<std::string> savedDataHome_ = current("XDG_DATA_HOME");
    std::optional<std::string> savedHome_ = current("HOME");
};

TEST_P(DataFolderTest, FollowsTheEnvironment) {
    setVariable("XDG_DATA_HOME", GetParam().dataHome);
    setVariable("HOME", GetParam().home);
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
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmor::host
