#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/ChildProcess.hpp"
#include "tests/e2e/DesktopTools.hpp"

namespace velmor::test {
namespace {

using namespace std::chrono_literals;
namespace desk = desktop;

constexpr auto BOUND = 10s;
constexpr std::uint32_t RED = 0xFF0000;

// The real program in the test's X display, driven by the pointer as a user would.
class OverlayEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test starts one)";
        dataHome =
            std::filesystem::temp_directory_path() / ("velmor-overlay-e2e-" + std::to_string(getpid()));
        std::filesystem::create_directories(saveFile().parent_path());
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", configHome().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        game.reset();
        if (!dataHome.empty()) std::filesystem::remove_all(dataHome);
    }

    // Starts the program and presses START once the title screen is drawn; done when the overlay shows.
    void startGame() {
        game = std::make_unique<ChildProcess>(VELMOR_PROGRAM);
        ASSERT_TRUE(desk::waitUntil(
            [this] {
                window = desk::run("xdotool search --all --pid " + std::to_string(game->pid()) +
                                   " --name '^Velmor$'");
                window = window.substr(0, window.find('\n'));
                return !window.empty();
            },
            BOUND))
            << "no window";
        // The top edge of the START button's outline.
        ASSERT_TRUE(waitForColour(120, 143, RED)) << "no title screen";
        click(122, 157);
        // The settings icon's first bar.
        ASSERT_TRUE(waitForColour(10, 168, RED)) << "the game did not start";
    }

    // A pixel of the window as the X server has it, as 0xRRGGBB.
    std::uint32_t pixelAt(int x, int y) const {
        const std::string text = desk::run("import -window " + window + " -crop 1x1+" + std::to_string(x) +
                                           "+" + std::to_string(y) + " -depth 8 txt:-");
        const auto hash = text.find('#', text.find('\n'));
        if (hash == std::string::npos) return 0xFFFFFFFF;
        return static_cast<std::uint32_t>(std::stoul(text.substr(hash + 1, 6), nullptr, 16));
    }
    bool waitForColour(int x, int y, std::uint32_t colour) const {
        return desk::waitUntil([&] { return pixelAt(x, y) == colour; }, BOUND);
    }
    // A click at a canvas point of the window.
    void click(int x, int y) const {
        const auto at = desk::geometry(window);
        ASSERT_TRUE(at);
        desk::run("xdotool mousemove " + std::to_string(at->x + x) + " " + std::to_string(at->y + y) +
                  " click 1");
    }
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

    std::filesystem::path saveFile() const { return dataHome / "com.velmor.app" / "save-data.json"; }
    std::filesystem::path configHome() const { return dataHome / "config"; }
    std::filesystem::path autostartEntry() const { return configHome() / "autostart" / "velmor.desktop"; }
    nlohmann::json saved() const {
        std::ifstream file(saveFile());
        return nlohmann::json::parse(file, nullptr, false);
    }
    void store(const nlohmann::json& record) const { std::ofstream(saveFile()) << record.dump(2); }

    std::filesystem::path dataHome;
    std::unique_ptr<ChildProcess> game;
    std::string window;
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
    std::ifstream file(autostartEntry());
    const std::string entry((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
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
    EXPECT_EQ(pixelAt(160, 175), 0x666666u) << "the row's knob, left and grey";
    EXPECT_FALSE(std::filesystem::exists(autostartEntry()));
    closeSettingsAndGame();
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

}  // namespace
}  // namespace velmor::test
