#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/TreePainter.hpp"
#include "frontend/ui/UISceneButtons.hpp"
#include "tests/ui/OverlayFixture.hpp"

namespace velmor::test {
namespace {

// 255 x 0.4 is 102, or 0x66, in each channel.
constexpr std::uint32_t PLATE = 0x666666;  // black at 0.6 over white

// The last entry has to be a state off the street, here ShopScene: the hidden-UI test leaves its
// loop in that state and expects the buttons to stay away.
constexpr std::array<GameState, 7> STATES{
    GameState::Idle,        GameState::Active,    GameState::IdleScene, GameState::DialogueScene,
    GameState::BattleScene, GameState::RoomScene, GameState::ShopScene};

bool onTheStreet(GameState state) {
    return state == GameState::Idle || state == GameState::Active || state == GameState::IdleScene;
}

class UISceneButtonsTest : public OverlayFixture {
protected:
    // Over a white canvas, so that the plates show.
    UISceneButtonsTest() {
        // The white goes down before buttons.init(), so that it lies beneath the plates; span()
        // also depends on it as the mark of where a plate ends.
        app.stage().add<gfx::Graphics>().rect(0, 0, 240, 192).fill({0xFFFFFF, 1});
        // Each callback appends a word, so the string shows the order and the number of calls as
        // well as which button was pressed.
        buttons.init([this] { pressed += "room "; }, [this] { pressed += "shop "; });
    }

    bool shown() const { return buttons.layer().visible(); }

    struct Span {
        int first = 0;
        int length = 0;
    };
    // The run of pixels that are not white through (x, y), across or down: a plate with its label.
    Span span(int x, int y, bool across) const {
        auto white = [&](int at) { return (across ? rgbAt(at, y) : rgbAt(x, at)) == 0xFFFFFF; };
        const int limit = across ? 240 : 192;
        // Both walks start inside the plate. With a plate over 60 to 109 and a start at 85, first
        // stops at 60, the last pixel that is not white.
        int first = across ? x : y;
        while (first > 0 && !white(first - 1)) --first;
        // The end is exclusive: in the same example it stops at 110, giving a length of 110 - 60 =
        // 50. A start amid white pixels gives a length of 0.
        int end = across ? x : y;
        while (end < limit && !white(end)) ++end;
        return {first, end - first};
    }
    std::vector<std::uint32_t> canvasPixels() const {
        const auto& canvas = app.renderer();
        const std::uint32_t* pixels = canvas.pixels();
        // The stride is in bytes and a pixel takes 4, so the range covers whole rows with any
        // padding. The pixels are copied, which lets a test compare them with a later frame.
        return {pixels, pixels + canvas.height() * canvas.strideBytes() / 4};
    }

    UISceneButtons buttons{app.stage(), app.fonts()};
    std::string pressed;
};

TEST_F(UISceneButtonsTest, ShownAndPressableOnlyOnTheStreet) {
    for (const GameState state : STATES) {
        SCOPED_TRACE(std::string(name(state)));
        buttons.setState(state);
        EXPECT_EQ(shown(), onTheStreet(state));
        // Cleared for each state, unlike the request counts, which add up over the loop: two
        // presses in each of the four states off the street make 8 drags.
        pressed.clear();
        press(85, 178);
        press(155, 178);
        EXPECT_EQ(pressed, onTheStreet(state) ? "room shop " : "");
    }
    // A press on a hidden button lands on nothing and moves the window instead.
    EXPECT_EQ(requests("window.startDragging"), 2u * 4);
}

TEST_F(UISceneButtonsTest, HiddenThroughEveryStateWhileTheUIIsHiddenThenFollowingTheStateAgain) {
    // Two conditions decide whether the buttons show, this switch and the state, and a change of
    // state must not override the switch.
    buttons.setVisible(false);
    for (const GameState state : STATES) {
        buttons.setState(state);
        EXPECT_FALSE(shown()) << name(state);
    }
    // Shown again in the shop: still hidden there, and back on the street they appear.
    buttons.setVisible(true);
    EXPECT_FALSE(shown());
    buttons.setState(GameState::Idle);
    EXPECT_TRUE(shown());
    buttons.setState(GameState::IdleScene);
    // Hiding and showing with no change of state in between: the buttons have to come back from
    // the state they already had.
    buttons.setVisible(false);
    buttons.setVisible(true);
    EXPECT_TRUE(shown());
}

TEST_F(UISceneButtonsTest, TheLabelsSitOnPlatesSixAndThreePixelsWiderCentredAtTheBottom) {
    const UIButton& room = buttons.roomButton();
    EXPECT_EQ(room.text().text(), "[ROOM]");
    EXPECT_EQ(buttons.shopButton().text().text(), "[SHOP]");
    EXPECT_EQ(room.x(), 85);
    EXPECT_EQ(room.y(), 178);
    EXPECT_EQ(buttons.shopButton().x(), 155);
    EXPECT_EQ(buttons.shopButton().y(), 178);
    EXPECT_EQ(room.text().style().color, 0xFF0000u);
    EXPECT_EQ(room.text().style().size, 8);
    EXPECT_EQ(room.text().style().family, gfx::FontFamily::Pixel);

    render("scene-buttons");
    const Span across = span(85, 178, true);
    const Span down = span(85, 178, false);
    // The plate adds 6 pixels on either side of the label, and 3 above and below it, hence 12 and
    // 6.
    EXPECT_EQ(across.length, std::lround(room.text().width() + 12));
    EXPECT_EQ(down.length, std::lround(room.text().height() + 6));
    // The button's position is its centre, so the middle of the measured run is compared with it;
    // the slack of 1 covers rounding to whole pixels.
    EXPECT_NEAR(across.first + across.length / 2.0, 85, 1);
    EXPECT_NEAR(down.first + down.length / 2.0, 178, 1);
    // Read one pixel in, because the outermost column may be blended with the white when the
    // plate's width is not whole.
    EXPECT_EQ(rgbAt(across.first + 1, 178), PLATE);
}

// The pointer over [SHOP] grows it by a tenth about its centre and lightens its plate; leaving puts back
// every pixel.
TEST_F(UISceneButtonsTest, HoverEnlargesTheButtonAndLightensItsPlateUntilThePointerLeaves) {
    render("shop-plain");
    const std::vector<std::uint32_t> plain = canvasPixels();
    const Span across = span(155, 178, true);
    const Span down = span(155, 178, false);

    move(155, 178);
    render("shop-hovered");
    const Span hoveredAcross = span(155, 178, true);
    const Span hoveredDown = span(155, 178, false);
    EXPECT_NEAR(hoveredAcross.length, across.length * 1.1, 1);
    EXPECT_NEAR(hoveredDown.length, down.length * 1.1, 1);
    EXPECT_NEAR(hoveredAcross.first + hoveredAcross.length / 2.0, 155, 1);
    // Black at 0.6 x 0.8 over white: 255 x 0.52.
    EXPECT_NEAR(static_cast<int>(rgbAt(hoveredAcross.first + 1, 178) & 0xFF), 133, 1);
    EXPECT_EQ(span(85, 178, true).length, across.length) << "[ROOM] is left as it was";

    // This point lies off both buttons. The comparison below is exact, so a trace of the larger
    // size or the lighter plate would fail it.
    move(120, 100);
    app.frame(0);
    EXPECT_EQ(canvasPixels(), plain);
}

// Where the buttons may draw is what a frame over the changing street lays back under them: their plates
// and labels at the bottom, never the whole canvas.
TEST_F(UISceneButtonsTest, TheyReachOnlyThePixelsAroundTheirPlatesAndLabels) {
    const cairo_matrix_t identity = {1, 0, 0, 1, 0, 0};
    gfx::DrawnBoxes drawn(240, 192);
    gfx::TreePainter().reach(buttons.layer(), identity, drawn);
    ASSERT_FALSE(drawn.boxes().empty());
    for (const gfx::PixelBox& box : drawn.boxes()) {
        SCOPED_TRACE(testing::Message()
                     << box.left << "," << box.top << " to " << box.right << "," << box.bottom);
        EXPECT_GE(box.left, 40);
        EXPECT_LE(box.right, 200);
        EXPECT_GE(box.top, 155);
    }
}

}  // namespace
}  // namespace velmor::test
