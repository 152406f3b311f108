#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "bridge/Message.hpp"
#include "tests/support/ManualScheduler.hpp"
#include "tests/support/TempFolder.hpp"

namespace velmor::test {

// A save file in a data folder of the test's own, with the scheduler of its timed saves driven by hand.
class StoreFolderFixture : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder / "save-data.json"; }
    // The file's record; nothing while there is no file.
    std::optional<bridge::Json> fileContents() const {
        const auto text = readFile(file());
        if (!text) return std::nullopt;
        return bridge::Json::parse(*text);
    }

    TempFolder temp;
    std::filesystem::path folder = temp.path() / "com.velmor.app";
    ManualScheduler scheduler;
};

}  // namespace velmor::test
