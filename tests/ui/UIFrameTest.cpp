/*
 * Drives the close button through drawn pixels and pointer presses, and reads its effect from the
 * requests that reached the host double. Those counts run over the whole test, so a second press
 * is expected to bring the total to 2.
 */
#include <gtest/gtest.h>

#include "frontend/ui/UIFrame.hpp"
#include "tests/ui/OverlayFixture.hpp"

namespace velmor::test {
namespace {

class UIFrameTest : public OverlayFixture {
protected:
    UIFrameTest() { runToEnd(frame.init()); }

    UIFrame frame{app.stage(), app.host()};
};

TEST_F(UIFrameTest, ARedCrossOnADarkSquareInTheTopRightCorner) {
    render("close-button");
    EXPECT_EQ(frame.layer().x(), 218);
    EXPECT_EQ(frame.layer().y(), 6);
    EXPECT_EQ(rgbAt(218 + 8, 6 + 8), 0xFF0000u) << "the cross meets in the middle";
    EXPECT_EQ(rgbAt(218 + 8, 6 + 3), 0x000000u) << "between the arms";
    // 255 x 0.8 is 204, or 0xCC; x 217 is one pixel left of the layer's own 218.
    EXPECT_EQ(rgbAt(217, 6 + 8), 0xCC0000u) << "the outline, red at 0.8, on the left edge";
    EXPECT_EQ(rgbAt(0, 0), 0x000000u) << "no border around the canvas";
    EXPECT_EQ(rgbAt(239, 191), 0x000000u);
}

// Nothing is stored by the button itself: the host's orderly shutdown saves what was stored.
TEST_F(UIFrameTest, APressClosesTheWindowAtOnceAndStoresNothing) {
    // The two presses land 2 and 15 pixels in from the layer's corner, near opposite ends of the
    // square.
    press(220, 8);
    EXPECT_EQ(requests("window.close"), 1u);
    press(233, 21);
    EXPECT_EQ(requests("window.close"), 2u);
    EXPECT_EQ(requests("store.set"), 0u);
    EXPECT_EQ(requests("window.startDragging"), 0u);
}

TEST_F(UIFrameTest, HiddenItIsNeitherDrawnNorPressable) {
    frame.setVisible(false);
    render("close-button-hidden");
    EXPECT_EQ(rgbAt(218 + 8, 6 + 8), 0x000000u);
    // The same point is pressed hidden and then shown, so visibility alone decides the result.
    press(226, 14);
    EXPECT_EQ(requests("window.close"), 0u);
    frame.setVisible(true);
    press(226, 14);
    EXPECT_EQ(requests("window.close"), 1u);
}

}  // namespace
}  // namespace velmor::test
