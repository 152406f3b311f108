/*
 * Drives the sound manager against a recording engine, so the tests can ask which loops play, how
 * many were started and what gain they run through. The fixture runs the coroutine `init` to its
 * end within one call, and the tests then change the game state, the sound switch or the volume. A
 * table of scenarios covers the state changes step by step, and single tests cover volume, failed
 * loading and calls made before `init`.
 */
#include <exception>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/audio/SoundManager.hpp"
#include "tests/audio/RecordingAudioEngine.hpp"
#include "tests/support/NamedByName.hpp"

namespace velmor {
namespace {

// The manager is given "/assets" as its root and looks for the loops in the "sound" folder below
// it.
const std::string STREET = "/assets/sound/rain.mp3";
const std::string IDLE = "/assets/sound/rain_idle.mp3";
const std::string ROOF = "/assets/sound/roof.mp3";
using Paths = std::vector<std::string>;

struct SoundManagerTest : ::testing::Test {
    RecordingAudioEngine engine;
    SoundManager manager{engine, "/assets"};

    // Runs `init` to its end and answers its failure, if any.
    std::exception_ptr init(bool soundEnabled = true, double volume = 0.8) {
        std::exception_ptr failure;
        bool done = false;
        // An exception from `init` skips `done = true` and reaches the handler, so exactly one of
        // the two outcomes is set. The captured locals stay valid because the coroutine finishes
        // before this function returns.
        spawn(
            [&]() -> Task<void> {
                co_await manager.init(soundEnabled, volume);
                done = true;
            },
            [&](std::exception_ptr error) { failure = error; });
        EXPECT_TRUE(done || failure) << "init waits on nothing and completes at once";
        return failure;
    }
};

// Carries no data: as a step it stands for one call of `toggleSound`, next to the steps that set a
// game state.
struct Toggle {};
using Step = std::variant<GameState, Toggle>;

struct Expectation {
    Step step;
    Paths playing;        // the loops playing after the step, in the order they started
    std::size_t started;  // loop players started so far: a restart shows up here
};

struct Scenario {
    const char* name;
    bool soundEnabled;
    std::vector<Expectation> steps;
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
struct SoundManagerStateTable : SoundManagerTest, ::testing::WithParamInterface<Scenario> {};

TEST_P(SoundManagerStateTable, PlaysTheLoopsOfEachStep) {
    const Scenario& scenario = GetParam();
    // With sound on, `init` already starts the street loop, so those scenarios count from 1 and
    // the others from 0.
    ASSERT_FALSE(init(scenario.soundEnabled));
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
        const Expectation& expected = scenario.steps[i];
        if (const auto* state = std::get_if<GameState>(&expected.step)) {
            manager.setState(*state);
        } else {
            manager.toggleSound();
        }
        EXPECT_EQ(engine.playing(), expected.playing) << "after step " << i;
        // The total number of starts tells a loop that kept running from one that was stopped and
        // started again, which the list of playing loops alone cannot show.
        EXPECT_EQ(engine.plays().size(), expected.started) << "after step " << i;
    }
}

using enum GameState;

// In "IdleSceneSwapsBothWays", `init` starts one loop, the idle scene adds two for 3, Active adds
// the street for 4 and the second idle scene makes 6. In "ChangesWhileOffAreRemembered" the states
// set while sound is off start nothing, but switching it on plays the loops of the latest one:
// after IdleScene the count goes from 1 to 3, after RoomScene it stays at 3.
INSTANTIATE_TEST_SUITE_P(
    Steps, SoundManagerStateTable,
    ::testing::Values(
        Scenario{"StartedOffThenOnInActive", false, {{Active, {}, 0}, {Toggle{}, {STREET}, 1}}},
        Scenario{"StartedOffThenOnInIdleScene", false, {{IdleScene, {}, 0}, {Toggle{}, {IDLE, ROOF}, 2}}},
        Scenario{
            "OnInRoomPlaysNothingThenLeavingStartsTheStreetOnce",
            false,
            {{RoomScene, {}, 0}, {Toggle{}, {}, 0}, {Active, {STREET}, 1}, {DialogueScene, {STREET}, 1}}},
        Scenario{"OnInShopThenLeavingForTheIdleScene",
                 false,
                 {{ShopScene, {}, 0}, {Toggle{}, {}, 0}, {IdleScene, {IDLE, ROOF}, 2}}},
        Scenario{"StreetStatesKeepOneStreetLoop",
                 true,
                 {{Idle, {STREET}, 1},
                  {Active, {STREET}, 1},
                  {DialogueScene, {STREET}, 1},
                  {BattleScene, {STREET}, 1},
                  {Idle, {STREET}, 1}}},
        Scenario{"IdleSceneSwapsBothWays",
                 true,
                 {{IdleScene, {IDLE, ROOF}, 3}, {Active, {STREET}, 4}, {IdleScene, {IDLE, ROOF}, 6}}},
        Scenario{"RoomAndShopSilenceEveryLoop",
                 true,
                 {{IdleScene, {IDLE, ROOF}, 3},
                  {RoomScene, {}, 3},
                  {ShopScene, {}, 3},
                  {IdleScene, {IDLE, ROOF}, 5},
                  {ShopScene, {}, 5},
                  {Idle, {STREET}, 6}}},
        Scenario{"ChangesWhileOffAreRemembered",
                 true,
                 {{Toggle{}, {}, 1},
                  {IdleScene, {}, 1},
                  {Toggle{}, {IDLE, ROOF}, 3},
                  {Toggle{}, {}, 3},
                  {Active, {}, 3},
                  {RoomScene, {}, 3},
                  {Toggle{}, {}, 3},
                  {BattleScene, {STREET}, 4}}}),
    test::NamedByName());

TEST_F(SoundManagerTest, LoopsRunThroughTheMasterGainAtTheVolume) {
    ASSERT_FALSE(init(true, 0.3));
    manager.setState(IdleScene);
    manager.setState(Idle);
    // One street loop from `init`, two loops for the idle scene and the street loop again make
    // four plays.
    ASSERT_EQ(engine.plays().size(), 4u);
    const auto master = engine.plays().front().gain;
    ASSERT_TRUE(master);
    EXPECT_EQ(engine.gain(*master), 0.3);
    for (const auto& play : engine.plays()) {
        EXPECT_EQ(play.gain, master) << play.path;
        EXPECT_TRUE(play.loop) << play.path;
        // The volume sits on the master gain alone. If each play carried it too, 0.3 would be
        // applied twice and give 0.09.
        EXPECT_EQ(play.volume, 1.0) << play.path;
    }
}

TEST_F(SoundManagerTest, VolumeIsClampedAndTheGainAndTheCallbackFollow) {
    std::vector<double> heard;
    manager.setOnVolumeChange([&](double volume) { heard.push_back(volume); });
    manager.setVolume(0.5);  // before init there is no master gain yet
    EXPECT_EQ(manager.getVolume(), 0.5);
    ASSERT_FALSE(init(true, 0.8));
    // The first play exists because `init` ran with sound on, and its gain is the master stage
    // that the later volume changes have to reach.
    const GainId master = *engine.plays().front().gain;

    // Values above 1 and below 0 are cut to the nearest limit, and one inside the range passes
    // unchanged. The getter, the gain and the callback all have to see the clamped value.
    const struct { double given, expected; } cases[] = {{1.5, 1.0}, {-0.2, 0.0}, {0.25, 0.25}};
    for (const auto& c : cases) {
        manager.setVolume(c.given);
        EXPECT_EQ(manager.getVolume(), c.expected) << c.given;
        EXPECT_EQ(engine.gain(master), c.expected) << c.given;
        EXPECT_EQ(heard.back(), c.expected) << c.given;
    }
    // The call before `init` and the three cases make four. The volume given to `init` itself is
    // not reported.
    EXPECT_EQ(heard.size(), 4u);

    manager.setVolume(0.0);
    EXPECT_EQ(engine.playing(), Paths{STREET}) << "at volume 0 the loop runs on silently";
}

TEST_F(SoundManagerTest, ToggleAnswersTheNewSwitch) {
    ASSERT_FALSE(init(false));
    EXPECT_FALSE(manager.isSoundEnabled());
    EXPECT_TRUE(manager.toggleSound());
    EXPECT_TRUE(manager.isSoundEnabled());
    EXPECT_FALSE(manager.toggleSound());
    EXPECT_FALSE(manager.isSoundEnabled());
}

TEST_F(SoundManagerTest, InitFailsWhenALoopCannotBeLoadedAndPlaysNothing) {
    for (const std::string& missing : {STREET, IDLE, ROOF}) {
        // Every round has its own engine and manager, so a loop that failed in one round does not
        // affect the next.
        RecordingAudioEngine failingEngine;
        failingEngine.failLoading(missing);
        SoundManager failing(failingEngine, "/assets");
        std::exception_ptr failure;
        spawn([&]() -> Task<void> { co_await failing.init(); },
              [&](std::exception_ptr error) { failure = error; });
        ASSERT_TRUE(failure) << missing;
        EXPECT_THROW(std::rethrow_exception(failure), AudioError) << missing;
        // The two states together ask for all three loops. None may start, not even those whose
        // files could be loaded.
        failing.setState(IdleScene);
        failing.setState(Active);
        EXPECT_TRUE(failingEngine.playing().empty()) << missing;
    }
}

TEST_F(SoundManagerTest, NothingPlaysBeforeInitAndInitPlaysTheCurrentStatesLoops) {
    manager.setState(IdleScene);
    // The two toggles cancel each other out. They show that switching sound on before `init`
    // starts nothing.
    manager.toggleSound();
    manager.toggleSound();
    EXPECT_TRUE(engine.plays().empty());
    ASSERT_FALSE(init(true));
    // All three loops are loaded whatever the state, but only those of the state set beforehand
    // are playing.
    EXPECT_EQ(engine.loads(), (Paths{STREET, IDLE, ROOF}));
    EXPECT_EQ(engine.playing(), (Paths{IDLE, ROOF}));
}

}  // namespace
}  // namespace velmor
