/*
 * Checks the typing click through a recording engine, which lists the plays started and the sounds
 * still playing. The volume is set on the sound manager between plays, so each recorded play shows
 * which value it took. Silence is checked as an empty list of plays.
 */
#include <gtest/gtest.h>

#include "frontend/audio/SoundManager.hpp"
#include "frontend/scenes/common/TypingClick.hpp"
#include "tests/audio/RecordingAudioEngine.hpp"

namespace velmor {
namespace {

const std::string CLICK = "/assets/sound/Keyboard_typing.mp3";

struct TypingClickTest : ::testing::Test {
    RecordingAudioEngine engine;
    SoundManager soundManager{engine, "/assets"};
};

TEST_F(TypingClickTest, EachPlayRestartsTheOneClickAtTheVolumeOfTheMoment) {
    TypingClick click(&soundManager, "/assets");
    soundManager.setVolume(0.5);
    click.play();
    soundManager.setVolume(0.25);
    click.play();
    ASSERT_EQ(engine.plays().size(), 2u);
    EXPECT_EQ(engine.plays()[0].path, CLICK);
    EXPECT_EQ(engine.plays()[0].volume, 0.5);
    EXPECT_EQ(engine.plays()[1].volume, 0.25);
    EXPECT_EQ(engine.playing(), std::vector<std::string>{CLICK});  // the first was cut short
    click.stop();
    EXPECT_TRUE(engine.playing().empty());
}

TEST_F(TypingClickTest, SilentWithTheSoundOffOrWithoutItsSound) {
    // Set before the click is built, so the sound is unreadable from the start.
    engine.failLoading(CLICK);
    TypingClick unreadable(&soundManager, "/assets");
    unreadable.play();
    TypingClick withoutManager(nullptr, "/assets");
    withoutManager.play();
    EXPECT_TRUE(engine.plays().empty());

    // A second engine that can load the click, so that only the switched-off sound can explain the
    // silence.
    RecordingAudioEngine working;
    SoundManager switchedOff(working, "/assets");
    switchedOff.toggleSound();
    TypingClick click(&switchedOff, "/assets");
    click.play();
    EXPECT_TRUE(working.plays().empty());
}

}  // namespace
}  // namespace velmor
