#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameEndToEndTest.hpp"
#include "tests/support/DesktopTools.hpp"

namespace velmor::test {
namespace {

namespace desk = desktop;

// The real program in the test's X display, driven by the pointer as a user would.
class OverlayEndToEndTest : public GameEndToEndTest {
protected:
    // Done when the panel shows ON TOP's knob, grey on the left: the window is not on top yet.
    void openSettings() const {
        click(10, 170);
        ASSERT_TRUE(waitForColour(160, 119, 0x666666)) << "no settings panel";
    }
    // The panel's title closes it, then the close button ends the program.
    void closeSettingsAndGame() const {
        click(30, 29);
        ASSERT_TRUE(waitForColour(226, 14, RED)) << "the panel did not close";
        click(226, 14);
        EXPECT_EQ(game->waitForExit(BOUND), 0);
    }
    bool onTop() const {
        return desk::run("xprop -id " + window + " _NET_WM_STATE").find("_NET_WM_STATE_ABOVE") !=
               std::string::npos;
    }
    std::filesystem::path autostartEntry() const { return configHome() / "autostart" / "velmor.desktop"; }
};

const nlohmann::json RECORD = {
    {"stamina", 62.5},
    {"currency", 1234},
    {"soundEnabled", false},
    {"volume", 0.3},
    {"alwaysOnTop", false},
    {"purchasedItems", nlohmann::json::array({"radio"})},
    {"itemQuantities", {{"battery", 2}}},
    {"tetrisHighScore", 4200},
};

// The close button and the system's close shortcut both end the program in order: status 0, and the
// file holds exactly what was stored.
TEST_F(OverlayEndToEndTest, TheCloseButtonAndTheShortcutExitWithStatusZeroKeepingTheStoredValues) {
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "close button" : "alt+F4");
        store(RECORD);
        startGame();
        if (byButton) {
            click(226, 14);
        } else {
            desk::run("xdotool windowactivate --sync " + window + " key --clearmodifiers alt+F4");
        }
        EXPECT_EQ(game->waitForExit(BOUND), 0);
        game.reset();
        EXPECT_EQ(saved(), RECORD);
    }
}

TEST_F(OverlayEndToEndTest, AVolumePressReachesTheSaveFile) {
    store(RECORD);
    startGame();
    openSettings();
    click(180, 91);
    EXPECT_TRUE(desk::waitUntil([this] { return saved().value("volume", -1.0) == 0.5; }, BOUND));
    closeSettingsAndGame();
}

// ON TOP puts the window above the others as the window manager sees it, and the next start does again.
TEST_F(OverlayEndToEndTest, OnTopIsAppliedAtOnceAndAgainAtTheNextStart) {
    startGame();
    EXPECT_FALSE(onTop());
    openSettings();
    click(25, 116);
    EXPECT_TRUE(desk::waitUntil([this] { return onTop(); }, BOUND));
    EXPECT_TRUE(desk::waitUntil([this] { return saved().value("alwaysOnTop", false); }, BOUND));
    closeSettingsAndGame();
    game.reset();

    startGame();
    EXPECT_TRUE(desk::waitUntil([this] { return onTop(); }, BOUND)) << "not on top after the restart";
    click(226, 14);
    EXPECT_EQ(game->waitForExit(BOUND), 0);
}

// The row is the user's autostart entry: on writes one that names this very program, off removes it.
TEST_F(OverlayEndToEndTest, AutostartWritesAValidEntryForThisProgramAndRemovesIt) {
    startGame();
    openSettings();
    click(25, 172);
    ASSERT_TRUE(desk::waitUntil([this] { return std::filesystem::exists(autostartEntry()); }, BOUND));
    EXPECT_EQ(desk::run("desktop-file-validate '" + autostartEntry().string() + "' && echo valid"),
              "valid\n");
    const std::string entry = readFile(autostartEntry()).value_or("");
    const std::string program = std::filesystem::canonical(VELMOR_PROGRAM).string();
    EXPECT_NE(entry.find("\nExec=" + program + "\n"), std::string::npos) << entry;
    EXPECT_TRUE(waitForColour(176, 175, RED)) << "the row shows it on";

    click(25, 172);
    EXPECT_TRUE(desk::waitUntil([this] { return !std::filesystem::exists(autostartEntry()); }, BOUND));
    closeSettingsAndGame();
}

// The next opening shows what the system holds, after the refused write.
TEST_F(OverlayEndToEndTest, AnAutostartFolderThatCannotBeWrittenLeavesTheRowOff) {
    const auto folder = autostartEntry().parent_path();
    std::filesystem::create_directories(folder.parent_path());
    if (geteuid() == 0) {
        std::ofstream(folder) << "root writes into read-only folders: a file where the folder belongs\n";
    } else {
        std::filesystem::create_directories(folder);
        std::filesystem::permissions(folder,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    startGame();
    openSettings();
    click(25, 172);
    click(30, 29);
    ASSERT_TRUE(waitForColour(226, 14, RED)) << "the panel did not close";
    openSettings();
    EXPECT_EQ(shot().at(160, 175), 0x666666u) << "the row's knob, left and grey";
    EXPECT_FALSE(std::filesystem::exists(autostartEntry()));
    closeSettingsAndGame();
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

}  // namespace
}  // namespace velmor::test
