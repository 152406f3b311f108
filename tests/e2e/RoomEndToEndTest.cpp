#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/e2e/ChildProcess.hpp"
#include "tests/e2e/DesktopTools.hpp"

namespace velmor::test {
namespace {

using namespace std::chrono_literals;
namespace desk = desktop;
using Json = nlohmann::json;

constexpr auto BOUND = 10s;

// The real program in the test's X display, started over a save file whose battery is empty and that
// holds two power cells: it opens in the room.
class RoomEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test starts one)";
        dataHome = std::filesystem::temp_directory_path() / ("velmor-room-e2e-" + std::to_string(getpid()));
        std::filesystem::create_directories(saveFile().parent_path());
        std::ofstream(saveFile()) << Json{
            {"stamina", 0.5},
            {"soundEnabled", false},
            {"purchasedItems", Json::array()},
            {"itemQuantities",
             {{"power_cell", 2}}}}.dump(2);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        game = std::make_unique<ChildProcess>(VELMOR_PROGRAM);
        ASSERT_TRUE(desk::waitUntil(
            [this] {
                window = desk::run("xdotool search --all --onlyvisible --pid " + std::to_string(game->pid()) +
                                   " --name '^Velmor$'");
                window = window.substr(0, window.find('\n'));
                return !window.empty() && desk::geometry(window).has_value();
            },
            BOUND));
    }

    void TearDown() override {
        game.reset();
        if (!dataHome.empty()) std::filesystem::remove_all(dataHome);
    }

    std::filesystem::path saveFile() const { return dataHome / "com.velmor.app" / "save-data.json"; }

    Json saved() const {
        std::ifstream file(saveFile());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return Json::parse(text, nullptr, false);
    }

    // A click at canvas pixel (x, y).
    void click(int x, int y) {
        const auto at = desk::geometry(window);
        ASSERT_TRUE(at);
        desk::run("xdotool mousemove " + std::to_string(at->x + x) + " " + std::to_string(at->y + y) +
                  " click 1");
    }

    // How many pixels of the exit label's lime show in the window.
    int limePixels() {
        const std::string shot = (dataHome / "shot.png").string();
        desk::run("import -window " + window + " " + shot);
        const std::string pixels = desk::run("convert " + shot + " -crop 44x10+13+34 txt:-");
        int lime = 0;
        for (auto at = pixels.find("#AAFF00"); at != std::string::npos; at = pixels.find("#AAFF00", at + 1))
            ++lime;
        return lime;
    }

    std::filesystem::path dataHome;
    std::unique_ptr<ChildProcess> game;
    std::string window;
};

TEST_F(RoomEndToEndTest, APowerCellChargesTheStoredBatteryAndTheExitReturnsToTheStreet) {
    // Past the title, the empty battery opens the room at once.
    ASSERT_TRUE(desk::waitUntil([this] { return limePixels() == 0; }, BOUND));
    click(122, 157);
    ASSERT_TRUE(desk::waitUntil([this] { return limePixels() > 20; }, BOUND)) << "the room did not open";

    // Leaving on an empty battery is refused.
    click(33, 39);
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(limePixels(), 20);

    click(77, 122);  // a power cell
    Json data;
    ASSERT_TRUE(desk::waitUntil(
        [&] {
            data = saved();
            return data.is_object() &&
                   data.value("itemQuantities", Json::object()).value("power_cell", 0) == 1;
        },
        BOUND))
        << data.dump();
    EXPECT_GE(data.at("stamina").get<double>(), 20.5);
    EXPECT_LT(data.at("stamina").get<double>(), 22);

    click(33, 39);
    EXPECT_TRUE(desk::waitUntil([this] { return limePixels() == 0; }, BOUND)) << "still in the room";
    EXPECT_GE(saved().at("stamina").get<double>(), 20.5);
}

}  // namespace
}  // namespace velmor::test
