/*
 * Plays short generated tones through the audio engine and checks which plays start, which end
 * notices arrive and how loud the output gets. On SDL's dummy output a test has to run the
 * frontend loop itself, because stopped channels are handed back and end notices are delivered
 * there. The loudness tests capture a disk output instead and measure the peak of its samples.
 * Tests that build an engine themselves choose its output through environment variables, which
 * belong to the whole process and so are set before the engine is built.
 */
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/audio/SdlAudioEngine.hpp"
#include "frontend/audio/SoundManager.hpp"
#include "tests/audio/DiskCapture.hpp"
#include "tests/audio/ToneFile.hpp"
#include "tests/support/NamedByName.hpp"
#include "tests/support/TempFolder.hpp"

namespace velmor {
namespace {

using namespace std::chrono_literals;

// An empty `gain` routes the play through no gain stage. The volume is not touched here and keeps
// the default of PlayOptions.
PlayOptions through(std::optional<GainId> gain, bool loop = false, std::function<void()> onEnd = {}) {
    PlayOptions options;
    options.gain = gain;
    options.loop = loop;
    options.onEnd = std::move(onEnd);
    return options;
}

// The play is not looped, so it can reach its end by itself and give the notice.
PlayOptions notifying(std::function<void()> onEnd) {
    return through(std::nullopt, false, std::move(onEnd));
}

// The real engine on SDL's silent "dummy" output, which still plays at the pace of a real device.
struct SdlAudioEngineTest : ::testing::Test {
    test::TempFolder folder;
    SteadyClock clock;
    // Members are destroyed in reverse order: the engine goes before the loop it was given, the
    // loop before its clock, and the folder with the sound files last.
    FrontendLoop loop{clock};
    std::unique_ptr<SdlAudioEngine> engine;

    void SetUp() override {
        // SDL reads the variable when its audio is opened, so it has to be set before the engine
        // is built. The last argument replaces a value left by an earlier test.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine = std::make_unique<SdlAudioEngine>(loop);
    }

    std::filesystem::path wav(const std::string& name, double seconds) {
        const auto path = folder.path() / name;
        test::writeToneWav(path, seconds);
        return path;
    }
    std::filesystem::path mp3(const std::string& name, double seconds) {
        const auto path = folder.path() / name;
        test::writeToneMp3(path, seconds);
        return path;
    }

    // Runs the loop until `done` holds; false when it does not within a few seconds.
    bool runUntil(const std::function<bool()>& done) {
        // The condition is checked before the time, so one that already holds returns true without
        // running the loop at all. The short sleep between rounds lets the output advance without
        // keeping a core busy.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            loop.runReady();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
};

TEST_F(SdlAudioEngineTest, KeepsSoundsByPathAndRejectsFilesThatCannotBeDecoded) {
    const auto tone = wav("tone.wav", 0.1);
    const auto encoded = mp3("tone.mp3", 0.5);
    // Loading the same path twice has to give the same id, while another path gives another one.
    // Music is compared only with music, since its ids are a type of their own.
    EXPECT_EQ(engine->load(tone), engine->load(tone));
    EXPECT_NE(engine->load(encoded), engine->load(tone));
    EXPECT_EQ(engine->loadMusic(encoded), engine->loadMusic(encoded));

    // The name ends in .mp3 but the content is plain text, so the failure has to come from
    // decoding. The missing file covers the failure to open.
    const auto text = folder.path() / "notes.mp3";
    std::ofstream(text) << "not a sound at all";
    for (const auto& bad : {folder.path() / "missing.mp3", text}) {
        EXPECT_THROW(engine->load(bad), AudioError) << bad;
        EXPECT_THROW(engine->loadMusic(bad), AudioError) << bad;
    }
}

TEST_F(SdlAudioEngineTest, WhatCannotPlayIsIgnoredAndChannelsComeBack) {
    const SoundId longTone = engine->load(wav("long.wav", 5.0));
    // The stage is created and removed at once, which leaves an id that was valid before but no
    // longer names a stage.
    const GainId removed = engine->createGain(1.0);
    engine->removeGain(removed);
    // Only one sound and no music has been loaded, so 99 names neither. A play that cannot start
    // answers PlayerId::None instead of throwing.
    EXPECT_EQ(engine->play(SoundId{99}, {}), PlayerId::None);
    EXPECT_EQ(engine->playMusic(MusicId{99}, {}), PlayerId::None);
    EXPECT_EQ(engine->play(longTone, through(removed)), PlayerId::None);
    // Stopping no player, or one that was never given out, has to pass without effect, so callers
    // may stop an id without checking it first.
    engine->stop(PlayerId::None);
    engine->stop(PlayerId{12345});

    // A click restarted far more often than there are channels never uses them up.
    SoundManager sounds(*engine, folder.path());
    // This is the file already loaded as `longTone`. At 5 seconds it does not end during the test,
    // so a channel can come back only through a stop.
    const auto click = sounds.makeRestartableSound(folder.path() / "long.wav");
    ASSERT_TRUE(click);
    for (int i = 0; i < 3 * SdlAudioEngine::CHANNELS; ++i) {
        click->play();
        // Each restart stops the play before it, and the stopped channel is handed back when the
        // loop runs. Without this call the channels would run out long before the last round.
        loop.runReady();
    }
    std::vector<PlayerId> players;
    // The last click still sounds and holds one channel, so the long tones get one less than
    // CHANNELS. Together they fill every channel.
    for (int i = 0; i < SdlAudioEngine::CHANNELS - 1; ++i) players.push_back(engine->play(longTone, {}));
    EXPECT_EQ(std::count(players.begin(), players.end(), PlayerId::None), 0);

    // Every channel busy: one more is ignored until a stopped one has been handed back.
    EXPECT_EQ(engine->play(longTone, {}), PlayerId::None);
    engine->stop(players.front());
    loop.runReady();
    EXPECT_NE(engine->play(longTone, {}), PlayerId::None);
}

TEST_F(SdlAudioEngineTest, EndNoticeComesThroughTheLoopOnlyWhenAPlayEndsByItself) {
    const SoundId blip = engine->load(wav("blip.wav", 0.05));
    const SoundId longTone = engine->load(wav("long.wav", 5.0));
    std::vector<std::string> ended;
    std::thread::id noticeThread;
    engine->play(blip, notifying([&] {
                     ended.push_back("blip");
                     noticeThread = std::this_thread::get_id();
                 }));
    // The tone is stopped right after it starts, so its notice must stay away although the loop
    // runs later.
    engine->stop(engine->play(longTone, notifying([&] { ended.push_back("stopped sound"); })));

    const MusicId shortMusic = engine->loadMusic(mp3("short.mp3", 0.2));
    const MusicId longMusic = engine->loadMusic(mp3("long.mp3", 5.0));
    // Starting the second music replaces the first one, which counts as a stop: only the short
    // music may report its end.
    engine->playMusic(longMusic, notifying([&] { ended.push_back("replaced music"); }));
    engine->playMusic(shortMusic, notifying([&] { ended.push_back("music"); }));

    ASSERT_TRUE(runUntil([&] { return ended.size() >= 2; }));
    // One more run after the two expected notices gives an unwanted one still waiting in the loop
    // the chance to show up.
    loop.runReady();
    // The sound and the music end independently of each other, so the order of their notices is
    // not part of the check.
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(ended, (std::vector<std::string>{"blip", "music"}));
    EXPECT_EQ(noticeThread, std::this_thread::get_id());
}

// A halt's notice still waiting in the loop when its engine goes is not taken for the end of a play of
// the next engine on the same channel.
TEST_F(SdlAudioEngineTest, ANoticeThatOutlivesItsEngineLeavesTheNextOneAlone) {
    const auto blip = wav("blip.wav", 0.05);
    // The loop is not run after this stop, so the notice of the halt is still waiting when the
    // engine is destroyed.
    engine->stop(engine->play(engine->load(wav("long.wav", 5.0)), {}));
    // The old engine has to be gone before the next one is built. Assigning alone would build the
    // new engine while the old one still lives.
    engine.reset();
    engine = std::make_unique<SdlAudioEngine>(loop);
    bool ended = false;
    ASSERT_NE(engine->play(engine->load(blip), notifying([&] { ended = true; })), PlayerId::None);
    EXPECT_TRUE(runUntil([&] { return ended; }));
}

// What a gain stage does to a player routed through it, heard on the disk output.
struct GainStageCase {
    const char* name;
    bool music;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const GainStageCase& players, std::ostream* out) {
    *out << players.name;
}

struct GainStageOnDisk : ::testing::TestWithParam<GainStageCase> {
    test::TempFolder folder;

    // Peak of the second half of 0.4 s of output; `afterStart` acts on the stage once the loop plays.
    int peakWith(const char* capture, const std::function<void(AudioEngine&, GainId)>& afterStart) {
        const auto tone = folder.path() / "tone.mp3";
        // The test calls this three times, so the tone is encoded on the first call and reused
        // afterwards. Each call still needs its own capture name.
        if (!std::filesystem::exists(tone)) test::writeToneMp3(tone, 1.0);
        test::DiskCapture output(folder.path() / capture);
        AudioEngine& engine = output.engine();
        const GainId stage = engine.createGain(1.0);
        // The same tone goes either through the music path or through the decoded sound path, in
        // both cases looped and routed through the stage under test.
        const PlayerId player = GetParam().music
                                    ? engine.playMusic(engine.loadMusic(tone), through(stage, true))
                                    : engine.play(engine.load(tone), through(stage, true));
        EXPECT_NE(player, PlayerId::None);
        afterStart(engine, stage);
        const auto samples = output.finish(0.4);
        // Leaving out the first half keeps the silence at the start of the MP3, and anything mixed
        // before the stage changed, out of the peak.
        return test::peak(std::vector<std::int16_t>(samples.begin() + samples.size() / 2, samples.end()));
    }
};

TEST_P(GainStageOnDisk, ScalesItsPlayersAtOnceAndSilencesThemWhenRemoved) {
    const int full = peakWith("full.raw", [](AudioEngine&, GainId) {});
    const int quarter =
        peakWith("quarter.raw", [](AudioEngine& engine, GainId stage) { engine.setGain(stage, 0.25); });
    const int removed =
        peakWith("removed.raw", [](AudioEngine& engine, GainId stage) { engine.removeGain(stage); });
    EXPECT_GT(full, 8000);
    // With a full peak of 16000, a gain of 0.25 should give 4000, and the tolerance of a twentieth
    // accepts 3200 to 4800.
    EXPECT_NEAR(quarter, full / 4, full / 20);
    EXPECT_EQ(removed, 0);
}

INSTANTIATE_TEST_SUITE_P(Players, GainStageOnDisk,
                         ::testing::Values(GainStageCase{"DecodedLoop", false},
                                           GainStageCase{"StreamedMusic", true}),
                         test::NamedByName());

// Without a sound device the game plays on silently: the engine opens SDL's silent output instead, and
// every sound still starts and ends.
TEST(SdlAudioEngineWithoutDevice, PlaysSilentlyWhenNoOutputCanBeOpened) {
    test::TempFolder folder;
    const auto blipFile = folder.path() / "blip.wav";
    test::writeToneWav(blipFile, 0.05);
    // The first case names a driver that SDL does not have. The second names a real one, but its
    // output file lies in a folder that does not exist, so opening the device fails.
    const struct {
        const char* name;
        const char* driver;
        const char* diskFile;
    } cases[] = {
        {"no such driver", "velmor-no-such-driver", ""},
        {"a device that cannot be opened", "disk", "/nonexistent-folder/output.raw"},
    };
    for (const auto& without : cases) {
        SCOPED_TRACE(without.name);
        setenv("SDL_AUDIODRIVER", without.driver, 1);
        setenv("SDL_DISKAUDIOFILE", without.diskFile, 1);
        SteadyClock clock;
        FrontendLoop loop(clock);
        std::unique_ptr<SdlAudioEngine> engine;
        ASSERT_NO_THROW(engine = std::make_unique<SdlAudioEngine>(loop));
        bool ended = false;
        EXPECT_NE(engine->play(engine->load(blipFile), notifying([&ended] { ended = true; })),
                  PlayerId::None);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            loop.runReady();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(ended);
    }
    // Later tests in the same process would otherwise inherit the path that cannot be opened.
    unsetenv("SDL_DISKAUDIOFILE");
}

// The sound manager's street loop, heard on the disk output.
struct StreetLoopOnDisk : ::testing::Test {
    test::TempFolder folder;

    std::vector<std::int16_t> streetOutput(bool soundEnabled) {
        const auto sounds = folder.path() / "assets" / "sound";
        std::filesystem::create_directories(sounds);
        for (const char* loop : {"rain.mp3", "rain_idle.mp3", "roof.mp3"})
            test::writeToneMp3(sounds / loop, 1.0);

        test::DiskCapture output(folder.path() / (soundEnabled ? "on.raw" : "off.raw"));
        SoundManager manager(output.engine(), folder.path() / "assets");
        bool ready = false;
        // The coroutine has to finish within this call. If `init` fails, the handler drops the
        // error, `ready` stays false and the expectation below reports it.
        spawn(
            [&]() -> Task<void> {
                co_await manager.init(soundEnabled, 0.8);
                manager.setState(GameState::Active);
                ready = true;
            },
            [](std::exception_ptr) {});
        EXPECT_TRUE(ready);
        return output.finish(0.5);
    }
};

TEST_F(StreetLoopOnDisk, IsAudibleWithSoundOnAndSilentWithSoundOff) {
    // The tone's amplitude of 16000 at volume 0.8 gives a peak near 12800, well above the limit.
    // With sound off the output has to be exact silence.
    EXPECT_GT(test::peak(streetOutput(true)), 8000);
    EXPECT_EQ(test::peak(streetOutput(false)), 0);
}

}  // namespace
}  // namespace velmor
