/*
 * Takes the front end from bootstrap.run() through the title screen to a started game, and checks
 * what is stored, shown and built on the way. Presses go through the application's pointer input
 * to fixed points on the title, and settle() lets the scripted host and the front end exchange
 * replies after each step. The game is built from recording parts, so the sound settings it
 * receives and the number of builds can be read back. Further tests press START repeatedly and
 * make single steps fail.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/app/Bootstrap.hpp"
#include "frontend/app/TitleScreen.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "tests/app/FrontEndFixture.hpp"
#include "tests/app/RecordingParts.hpp"
#include "tests/support/ScriptedRandom.hpp"

namespace velmor {
namespace {

// A point on START's label and one inside the checkbox, in canvas pixels. They must follow the
// title's layout: a press that misses both drags the window instead.
constexpr double START_X = 122;
constexpr double START_Y = 157;
constexpr double CHECKBOX_X = 88;
constexpr double CHECKBOX_Y = 103;

class BootstrapTest : public test::FrontEndFixture {
protected:
    BootstrapTest() {
        bootstrap.setOnGameStarted([this] { ++gameStarts; });
    }

    test::RecordingParts parts;
    test::ScriptedRandom random;
    SaveDataManager saveDataManager{app.host()};
    // Declared last because it is built from the members above; it is also destroyed first, before
    // the parts and the random source.
    Bootstrap bootstrap{app, saveDataManager, random, parts};
    int gameStarts = 0;
};

// A stored setting, the presses on the box, and the state the game must start with. Stored false
// with one press gives true; no stored value with no press also gives true.
struct StartCase {
    std::optional<bool> stored;  // nothing: a first start without the key
    int boxPresses;
    bool soundEnabled;
};

class StartTest : public BootstrapTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, StartStoresTheBoxStateRemovesTheTitleAndStartsTheGameWithIt) {
    const StartCase c = GetParam();
    if (c.stored) store.values["soundEnabled"] = *c.stored;
    // Differs from RecordingSound's own 0.8, so the check below cannot pass on that default.
    store.values["volume"] = 0.25;
    bootstrap.run();
    settle();
    ASSERT_NE(bootstrap.titleScreen(), nullptr);
    EXPECT_EQ(bootstrap.titleScreen()->soundChecked(), c.stored.value_or(true));
    EXPECT_EQ(app.stage().childCount(), 1u);

    for (int i = 0; i < c.boxPresses; ++i) press(CHECKBOX_X, CHECKBOX_Y);
    press(START_X, START_Y);
    settle();

    // Exactly one write, even when the box was pressed: the toggle itself stores nothing, START
    // does.
    EXPECT_EQ(store.writes("soundEnabled"), std::vector<bridge::Json>{c.soundEnabled});
    EXPECT_EQ(bootstrap.titleScreen(), nullptr);
    EXPECT_EQ(app.stage().childCount(), 0u);
    ASSERT_NE(bootstrap.game(), nullptr);
    ASSERT_TRUE(parts.soundStarted);
    EXPECT_EQ(parts.soundStarted->soundEnabled, c.soundEnabled);
    EXPECT_EQ(parts.soundStarted->volume, 0.25);
    EXPECT_EQ(requests("event.listen"), 1u);
    EXPECT_EQ(gameStarts, 1);
    // A press that missed the box or START would have asked for a drag.
    EXPECT_EQ(requests("window.startDragging"), 0u);
}

INSTANTIATE_TEST_SUITE_P(BoxStates, StartTest,
                         ::testing::Values(StartCase{std::nullopt, 0, true}, StartCase{true, 0, true},
                                           StartCase{false, 0, false}, StartCase{false, 1, true},
                                           StartCase{true, 1, false}));

TEST_F(BootstrapTest, FurtherStartPressesWhileStartingStartNothing) {
    bootstrap.run();
    settle();
    // Holds the host's replies back, so the start begun by the first press is still waiting when
    // the next two presses come.
    transport.hold();
    press(START_X, START_Y);
    press(START_X, START_Y);
    settle();
    press(START_X, START_Y);
    transport.release();
    settle();

    EXPECT_EQ(store.writes("soundEnabled").size(), 1u);
    EXPECT_EQ(parts.gamesBuilt, 1);
    EXPECT_EQ(gameStarts, 1);
    press(START_X, START_Y);  // the title is gone: the press now moves the window
    settle();
    EXPECT_EQ(parts.gamesBuilt, 1);
    EXPECT_EQ(requests("window.startDragging"), 1u);
}

// One failing step and what must be left after it: whether the title is still up and whether a
// game object exists.
struct FailureCase {
    const char* what;
    const char* failingOperation;  // nullptr: the director's build fails
    bool titleShown;
    bool gameCreated;
};

class FailureTest : public BootstrapTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, AFailureIsLoggedAndTheStartStopsThereWithTheWindowOpen) {
    const FailureCase c = GetParam();
    SCOPED_TRACE(c.what);
    // Must be set before START is pressed, since the factory reads it when it makes the sound.
    parts.soundFails = c.failingOperation == nullptr;
    if (c.failingOperation != nullptr) {
        transport.on(c.failingOperation,
                     [](const bridge::Json&) { return bridge::Reply::failure("disk full"); });
    }

    ::testing::internal::CaptureStderr();
    bootstrap.run();
    settle();
    press(START_X, START_Y);
    settle();
    // A second press after the failure must not try again; the limit on store.set requests below
    // checks this.
    press(START_X, START_Y);
    settle();
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(log.find(c.failingOperation != nullptr ? "disk full" : "no audio device"), std::string::npos)
        << log;
    EXPECT_EQ(bootstrap.titleScreen() != nullptr, c.titleShown);
    EXPECT_EQ(bootstrap.game() != nullptr, c.gameCreated);
    // None when loading fails, as there is no START to press then; one in the other two cases.
    EXPECT_LE(requests("store.set"), 1u);
    EXPECT_EQ(gameStarts, 0);
    EXPECT_EQ(requests("window.close"), 0u);
}

// The cases stop at successive steps: before the title appears, with the title still up, and after
// the title has gone and the game object exists.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailureTest,
    ::testing::Values(FailureCase{"save data cannot be opened", "store.load", false, false},
                      FailureCase{"sound choice cannot be stored", "store.set", true, false},
                      FailureCase{"director cannot be built", nullptr, false, true}));

}  // namespace
}  // namespace velmor
