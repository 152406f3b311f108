#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ChildProcess.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/WindowShot.hpp"

namespace velmor::test {

// The real program in the test's X display (scripts/test starts one with a window manager), over a data
// and a settings folder of the test's own and without sound, used as a user would: clicks at canvas points,
// keys sent to its window, pictures of the window, and the save file on disk.
class GameEndToEndTest : public ::testing::Test {
protected:
    static constexpr std::chrono::milliseconds BOUND{10'000};
    static constexpr std::uint32_t RED = 0xFF0000;
    // The exit label of the room, the shop and the mini-game.
    static constexpr std::uint32_t LIME = 0xAAFF00;

    void SetUp() override;
    void TearDown() override;

    std::filesystem::path saveFile() const;
    // The program's settings folder (XDG_CONFIG_HOME), beside the save file's.
    std::filesystem::path configHome() const { return dataHome.path() / "config"; }
    // Writes the save file the program opens at its next start.
    void store(const nlohmann::json& record) const;
    // The save file as it is now; discarded (not an object) when it cannot be read whole.
    nlohmann::json saved() const;

    // Starts the program with `arguments`; done when its window shows.
    void launch(const std::vector<std::string>& arguments = {});
    // Starts the program and presses START once the title screen shows; done when the game has started
    // (the settings icon's first bar shows, on the street as in the room).
    void startGame(const std::vector<std::string>& arguments = {});
    // Waits until the room shows (its exit label); false when it does not within the bound.
    bool waitForRoom() const;

    WindowShot shot() const { return WindowShot(window); }
    bool waitForColour(int x, int y, std::uint32_t colour) const;
    // A primary click at canvas point (x, y).
    void click(int x, int y) const;
    // Types xdotool key names ("Left", "space"...), each a press and a release, into the focused window.
    void pressKeys(const std::string& keys) const;

    TempFolder dataHome;
    std::unique_ptr<ChildProcess> game;
    std::string window;
};

}  // namespace velmor::test
