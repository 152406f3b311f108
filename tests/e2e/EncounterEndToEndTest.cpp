#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameEndToEndTest.hpp"
#include "tests/support/ChildProcess.hpp"
#include "tests/support/DesktopTools.hpp"

namespace velmor::test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// The first encounter is drawn after 10 s of walking; with this seed it is drawn then.
const std::string SEED = "--seed=7";
constexpr double START_BATTERY = 50;
constexpr long long START_COINS = 100;

// A bad command line stops the program before it opens a window; --help answers with the options.
TEST(ProgramCommandLineTest, ABadSeedStopsTheStartWithItsReasonAndHelpListsTheSeed) {
    const std::string program = VELMOR_PROGRAM;
    const auto refused = ChildProcess::run({"sh", "-c", program + " --seed=ten 2>&1"});
    EXPECT_EQ(refused.status, 101);
    EXPECT_NE(refused.output.find("not \"ten\""), std::string::npos) << refused.output;
    const auto help = ChildProcess::run({program, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--seed=N"), std::string::npos) << help.output;
}

class EncounterEndToEndTest : public GameEndToEndTest {
protected:
    void TearDown() override {
        typist.reset();
        editor.reset();
        GameEndToEndTest::TearDown();
    }

    // Keys typed into an editor of its own, five a second, until the test ends.
    void startTyping() {
        const std::string title = "velmor-encounter-editor-" + std::to_string(getpid());
        editor = std::make_unique<ChildProcess>(
            std::vector<std::string>{"xterm", "-T", title, "-e", "sh", "-c", "cat > /dev/null"});
        std::string editorWindow;
        ASSERT_TRUE(desktop::waitUntil(
            [&] {
                editorWindow = desktop::windowNamed(title);
                return !editorWindow.empty();
            },
            BOUND));
        desktop::run("xdotool windowactivate --sync " + editorWindow);
        typist = std::make_unique<ChildProcess>(
            std::vector<std::string>{"sh", "-c", "while :; do xdotool key a; sleep 0.2; done"});
    }

    // Whether the speech box's top outline, white over the street across the canvas, is `shown`.
    bool bubbleIs(bool shown) const {
        const WindowShot picture = shot();
        int bright = 0;
        for (int x = 20; x < 220; ++x) {
            const std::uint32_t pixel = picture.at(x, 134);
            bright += (pixel >> 16 & 0xFF) >= 0xB0 && (pixel >> 8 & 0xFF) >= 0xB0 && (pixel & 0xFF) >= 0xB0 &&
                      pixel != WindowShot::NO_PIXEL;
        }
        return picture.taken() && (shown ? bright > 180 : bright < 20);
    }

    std::unique_ptr<ChildProcess> editor;
    std::unique_ptr<ChildProcess> typist;
};

TEST_F(EncounterEndToEndTest, TypingElsewhereWalksTheGirlIntoAnEncounterWhoseBattleIsSettledInTheSaveFile) {
    store({{"stamina", START_BATTERY}, {"currency", START_COINS}, {"soundEnabled", false}});
    startGame({SEED});
    ASSERT_FALSE(HasFatalFailure());
    startTyping();
    ASSERT_FALSE(HasFatalFailure());

    // Ten seconds of walking to the first draw, then the enemy's set-up.
    ASSERT_TRUE(desktop::waitUntil([this] { return bubbleIs(true); }, 20s)) << "no encounter";
    // Three lines and their pauses while the user types, then the battle.
    ASSERT_TRUE(desktop::waitUntil([this] { return bubbleIs(false); }, 15s)) << "the dialogue did not end";

    Json data;
    ASSERT_TRUE(desktop::waitUntil(
        [&] {
            data = saved();
            return data.is_object() && data.value("currency", START_COINS) != START_COINS;
        },
        15s))
        << "no settlement: " << data.dump();
    const double spent = START_BATTERY - data.at("stamina").get<double>();
    const long long change = data.at("currency").get<long long>() - START_COINS;
    // A won battle costs one point of battery and pays 10 to 2000 coins, a lost one costs two and takes 5
    // to 80; the walk before it drained a little more.
    SCOPED_TRACE(data.dump());
    if (change > 0) {
        EXPECT_GE(spent, 1);
        EXPECT_LT(spent, 1.5);
        EXPECT_GE(change, 10);
        EXPECT_LE(change, 2000);
    } else {
        EXPECT_GE(spent, 2);
        EXPECT_LT(spent, 2.5);
        EXPECT_LE(change, -5);
        EXPECT_GE(change, -80);
    }
}

}  // namespace
}  // namespace velmor::test
