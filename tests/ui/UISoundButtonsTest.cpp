/*
 * Drives the sound button with simulated presses and compares the manager's state, what is
 * playing, the label's colour and the value written to the store. Each test calls start() first:
 * it opens the saved data, then initialises the manager, then the button that shows the manager's
 * state.
 */
#include <gtest/gtest.h>

#include "frontend/ui/UISoundButtons.hpp"
#include "tests/ui/OverlayFixture.hpp"

namespace velmor::test {
namespace {

class UISoundButtonsTest : public OverlayFixture {
protected:
    void start(bool soundOn) {
        openSaveData();
        runToEnd(soundManager.init(soundOn, 0.8));
        runToEnd(sound.init());
    }
    std::uint32_t labelColour() const { return sound.label().style().color; }
    // The street loop, which plays while the sound is on.
    bool rainPlays() const { return !engine.playing().empty(); }

    UISoundButtons sound{app.stage(), app.fonts(), soundManager, saveData};
};

TEST_F(UISoundButtonsTest, DrawnRedWhenTheSoundIsOnAndGreyWhenOff) {
    start(true);
    EXPECT_EQ(sound.soundButton().x(), 218);
    EXPECT_EQ(sound.soundButton().y(), 170);
    EXPECT_EQ(sound.label().text(), "S");
    EXPECT_EQ(sound.label().style().size, 9);
    EXPECT_EQ(labelColour(), 0xFF0000u);
    render("sound-on");
    // 0xFF is 255, and 255 * 0.8 = 204, or 0xCC, over black.
    EXPECT_EQ(rgbAt(218 + 8, 169), 0xCC0000u) << "the outline, red at 0.8, on the top edge";

    sound.updateButtonState(false);
    EXPECT_EQ(labelColour(), 0x444444u);
    render("sound-off");
    // 0x44 is 68, and 68 * 0.4 = 27.2, which lands on 27, or 0x1B.
    EXPECT_EQ(rgbAt(218 + 8, 169), 0x1B1B1Bu) << "the outline, grey at 0.4";
}

TEST_F(UISoundButtonsTest, APressSwitchesTheSoundRedrawsTheButtonAndStoresTheChoice) {
    start(true);
    ASSERT_TRUE(rainPlays());
    press(226, 178);
    EXPECT_FALSE(soundManager.isSoundEnabled());
    EXPECT_FALSE(rainPlays());
    EXPECT_EQ(labelColour(), 0x444444u);
    settle();
    // One pixel inside the corner at (218, 170), so the press area must reach the button's edge.
    press(219, 171);
    EXPECT_TRUE(soundManager.isSoundEnabled());
    EXPECT_TRUE(rainPlays());
    EXPECT_EQ(labelColour(), 0xFF0000u);
    settle();
    // One write for each press, in order; starting up writes nothing.
    EXPECT_EQ(store.writes("soundEnabled"), (std::vector<bridge::Json>{false, true}));
    EXPECT_EQ(requests("window.startDragging"), 0u);
}

TEST_F(UISoundButtonsTest, StartsGreyWhenTheSoundStartsOff) {
    start(false);
    EXPECT_EQ(labelColour(), 0x444444u);
    sound.setVisible(false);
    press(226, 178);
    EXPECT_FALSE(soundManager.isSoundEnabled()) << "a hidden button takes no press";
}

}  // namespace
}  // namespace velmor::test
