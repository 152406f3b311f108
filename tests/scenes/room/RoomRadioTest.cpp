#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/audio/SoundManager.hpp"
#include "frontend/scenes/room/RoomRadio.hpp"
#include "tests/audio/RecordingAudioEngine.hpp"
#include "tests/support/ScriptedRandom.hpp"
#include "tests/world/WorldFixtures.hpp"

namespace velmor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::filesystem::path ASSETS = "/assets";
const std::string NOISE = "/assets/radio/radio_noise.mp3";

// The radio against a recording engine: what plays, through which stage, and what each end notice does.
class RoomRadioTest : public ::testing::Test {
protected:
    RoomRadioTest() {
        sound.setState(GameState::RoomScene);  // no ambient loop in the way
        test::runToEnd(sound.init(true, 0.5));
        radio.setSoundManager(sound);
    }

    // The newest play of `path`.
    const RecordingAudioEngine::Play& lastPlayOf(const std::string& path) const {
        for (auto it = engine.plays().rbegin(); it != engine.plays().rend(); ++it) {
            if (it->path == path) return *it;
        }
        throw std::runtime_error(path + " never played");
    }
    PlayerId noise() const { return lastPlayOf(NOISE).id; }
    std::vector<std::string> radioPlaying() const {
        std::vector<std::string> paths;
        for (const std::string& path : engine.playing()) {
            if (path.starts_with("/assets/radio/")) paths.push_back(path);
        }
        return paths;
    }

    RecordingAudioEngine engine;
    SoundManager sound{engine, ASSETS};
    test::ScriptedRandom random;
    RoomRadio radio{ASSETS, random};
};

TEST_F(RoomRadioTest, ThePressPlaysTheNoiseOnceThenARandomTrackLoopedAndStreamed) {
    radio.press();
    EXPECT_TRUE(radio.isStarting());
    const auto& noisePlay = lastPlayOf(NOISE);
    EXPECT_FALSE(noisePlay.loop);
    EXPECT_FALSE(noisePlay.music);
    ASSERT_TRUE(noisePlay.gain);
    EXPECT_EQ(engine.gain(*noisePlay.gain), 0.5);

    for (const auto& [draw, track] :
         {std::pair{0.0, "bgm.mp3"}, std::pair{0.5, "bgm2.mp3"}, std::pair{0.999, "bgm3.mp3"}}) {
        if (!radio.isStarting()) radio.press();
        random.push(draw);
        engine.finish(noise());
        const std::string path = "/assets/radio/" + std::string(track);
        EXPECT_THAT(radioPlaying(), ElementsAre(path));
        const auto& trackPlay = lastPlayOf(path);
        EXPECT_TRUE(trackPlay.loop);
        EXPECT_TRUE(trackPlay.music);
        EXPECT_EQ(trackPlay.gain, lastPlayOf(NOISE).gain);
        EXPECT_FALSE(radio.isStarting());
        EXPECT_TRUE(radio.isPlaying());
        // Pressed while the track plays: off at once.
        radio.press();
        EXPECT_THAT(radioPlaying(), IsEmpty());
        EXPECT_FALSE(radio.isPlaying());
    }
}

TEST_F(RoomRadioTest, ACancelledSwitchOnNeverReachesItsTrack) {
    // By a second press during the noise, and by leaving the room during it.
    for (const bool leaving : {false, true}) {
        radio.press();
        // The noise's end notice may already be on its way when the radio goes off.
        auto lateNotice = lastPlayOf(NOISE).onEnd;
        if (leaving) {
            radio.stop();
        } else {
            radio.press();
        }
        EXPECT_THAT(radioPlaying(), IsEmpty());
        EXPECT_FALSE(radio.isStarting());
        lateNotice();
        EXPECT_THAT(radioPlaying(), IsEmpty());
    }

    // A fresh switch-on whose older noise ends late still plays only its own track.
    radio.press();
    auto staleNotice = lastPlayOf(NOISE).onEnd;
    radio.press();
    radio.press();
    staleNotice();
    EXPECT_THAT(radioPlaying(), ElementsAre(NOISE));
    random.push(0.1);
    engine.finish(noise());
    EXPECT_THAT(radioPlaying(), ElementsAre("/assets/radio/bgm.mp3"));
}

TEST_F(RoomRadioTest, WithSoundOffAPressChangesNothing) {
    sound.toggleSound();
    radio.press();
    EXPECT_THAT(radioPlaying(), IsEmpty());

    // Turned off while the radio plays: the radio goes on, and a press does not stop it.
    sound.toggleSound();
    radio.press();
    random.push(0.1);
    engine.finish(noise());
    sound.toggleSound();
    radio.press();
    EXPECT_THAT(radioPlaying(), ElementsAre("/assets/radio/bgm.mp3"));
    EXPECT_TRUE(radio.isPlaying());
}

TEST_F(RoomRadioTest, ASoundThatCannotLoadLeavesTheRadioOffAndTheNextPressStartsAfresh) {
    engine.failLoading("/assets/radio/bgm2.mp3");
    radio.press();
    random.push(0.5);
    engine.finish(noise());
    EXPECT_THAT(radioPlaying(), IsEmpty());
    EXPECT_FALSE(radio.isStarting());
    EXPECT_FALSE(radio.isPlaying());

    radio.press();
    EXPECT_THAT(radioPlaying(), ElementsAre(NOISE));
    random.push(0.1);
    engine.finish(noise());
    EXPECT_THAT(radioPlaying(), ElementsAre("/assets/radio/bgm.mp3"));

    RecordingAudioEngine silent;
    silent.failLoading(NOISE);
    SoundManager silentSound{silent, ASSETS};
    RoomRadio broken{ASSETS, random};
    broken.setSoundManager(silentSound);
    broken.press();
    EXPECT_FALSE(broken.isStarting());
    EXPECT_TRUE(silent.playing().empty());
}

TEST_F(RoomRadioTest, VolumeChangesReachThePlayingRadioAtOnce) {
    radio.press();
    const GainId stage = *lastPlayOf(NOISE).gain;
    sound.setVolume(0.25);
    radio.updateVolume();
    EXPECT_EQ(engine.gain(stage), 0.25);
    radio.stop();
    EXPECT_FALSE(engine.gain(stage));
    // Off, the radio has no stage to follow; the next switch-on takes the volume of the moment.
    sound.setVolume(0.75);
    radio.updateVolume();
    radio.press();
    EXPECT_EQ(engine.gain(*lastPlayOf(NOISE).gain), 0.75);
}

}  // namespace
}  // namespace velmor
