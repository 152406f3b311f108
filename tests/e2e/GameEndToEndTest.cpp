/*
 * Runs the real program as a child process and drives it from outside. SetUp prepares the
 * environment first, because the child takes its data folder, settings folder and silent audio
 * driver from there. launch then finds the child's window, which the clicks and pictures depend
 * on, while store and saved reach the game's state through the save file on disk.
 */
#include "tests/e2e/GameEndToEndTest.hpp"

#include <cstdlib>

#include "tests/support/DesktopTools.hpp"

namespace velmor::test {

void GameEndToEndTest::SetUp() {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test starts one)";
    std::filesystem::create_directories(saveFile().parent_path());
    setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", configHome().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void GameEndToEndTest::TearDown() {
    game.reset();
}

std::filesystem::path GameEndToEndTest::saveFile() const {
    return dataHome.path() / "com.velmor.app" / "save-data.json";
}

void GameEndToEndTest::store(const nlohmann::json& record) const {
    writeFile(saveFile(), record.dump(2));
}

nlohmann::json GameEndToEndTest::saved() const {
    // With exceptions off, a missing or half-written file gives a discarded value instead of a
    // throw, so a test can poll while the program saves.
    return nlohmann::json::parse(readFile(saveFile()).value_or(""), nullptr, false);
}

void GameEndToEndTest::launch(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{VELMOR_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    game = std::make_unique<ChildProcess>(command);
    window = desktop::velmorWindowOf(game->pid(), BOUND);
    ASSERT_FALSE(window.empty()) << "no window";
}

void GameEndToEndTest::startGame(const std::vector<std::string>& arguments) {
    launch(arguments);
    // A failed ASSERT in launch returns from launch alone, so the failure has to be checked again
    // here.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForColour(120, 143, RED)) << "no title screen";  // the top of START's outline
    click(122, 157);
    ASSERT_TRUE(waitForColour(10, 168, RED)) << "the game did not start";
}

bool GameEndToEndTest::waitForRoom() const {
    return desktop::waitUntil([this] { return shot().count(LIME, 13, 34, 44, 10) > 20; }, BOUND);
}

bool GameEndToEndTest::waitForColour(int x, int y, std::uint32_t colour) const {
    // Each poll takes a new picture, and the colour must match exactly.
    return desktop::waitUntil([&] { return shot().at(x, y) == colour; }, BOUND);
}

void GameEndToEndTest::click(int x, int y) const {
    ASSERT_TRUE(desktop::click(window, x, y)) << "the window has no place on the screen";
}

void GameEndToEndTest::pressKeys(const std::string& keys) const {
    desktop::run("xdotool key --delay 15 " + keys);
}

}  // namespace velmor::test
