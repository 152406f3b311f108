/*
 * Draws small node trees into a 240 x 192 canvas and reads pixels back to pin down where strokes,
 * fills, alpha, stacking order and visibility take effect. A test builds shapes under a container,
 * renders, then probes; a change to the tree reaches the pixels only with the next render. Tests
 * that render one tree twice also check that nothing of its former state stays behind. Opaque
 * probes lie wholly inside or outside a shape and compare exactly, while partial alpha is allowed
 * one step of rounding.
 */
#include <gtest/gtest.h>

#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/Renderer.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx::test {
namespace {

// GoogleTest builds a new fixture for each test, so no test sees another's nodes or pixels.
class ShapeTest : public ::testing::Test {
protected:
    Renderer canvas{240, 192};
    Container stage;
};

TEST_F(ShapeTest, TwoPixelOutlineOfTheCanvasLeavesExactlyOnePixelInside) {
    // The stroke reaches one pixel to either side of the path, and the path is the canvas edge, so
    // the outer half falls off the canvas.
    stage.add<Graphics>().rect(0, 0, 240, 192).stroke({2, 0xFF0000, 0.9});
    canvas.render(stage);

    const int red = 230;  // 0.9 of full red over black
    for (int y : {0, 95, 191}) {
        EXPECT_NEAR(redAt(canvas, 0, y), red, 1) << y;
        EXPECT_NEAR(redAt(canvas, 239, y), red, 1) << y;
    }
    for (int y : {1, 95, 190}) EXPECT_EQ(rgbAt(canvas, 1, y), 0u) << y;
    for (int x : {0, 120, 239}) {
        EXPECT_NEAR(redAt(canvas, x, 0), red, 1) << x;
        EXPECT_NEAR(redAt(canvas, x, 191), red, 1) << x;
    }
    EXPECT_EQ(rgbAt(canvas, 238, 100), 0u);
    EXPECT_EQ(rgbAt(canvas, 120, 190), 0u);
    EXPECT_EQ(rgbAt(canvas, 120, 1), 0u);
    // The two full rows already hold the corners, so each side column adds only 192 - 2 = 190
    // pixels: 860 in all.
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 2 * 240 + 2 * 190);
}

TEST_F(ShapeTest, RoundedCornersLeaveTheCornersOpen) {
    stage.add<Graphics>().roundRect(10, 10, 40, 30, 8).fill({0xFFFFFF, 1});
    canvas.render(stage);

    // The top-left arc has its centre at (18, 18) and radius 8. Pixel (11, 11) comes no nearer
    // than its corner (12, 12), 8.5 away, so it stays empty; the far corner of (13, 13) is 7.1
    // away, so it is full.
    for (auto [x, y] : {std::pair{10, 10}, {11, 11}, {49, 10}, {10, 39}, {49, 39}}) {
        EXPECT_EQ(rgbAt(canvas, x, y), 0u) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{30, 25}, {10, 25}, {49, 25}, {30, 10}, {30, 39}, {13, 13}}) {
        EXPECT_EQ(rgbAt(canvas, x, y), 0xFFFFFFu) << x << "," << y;
    }
    EXPECT_EQ(rgbAt(canvas, 50, 25), 0u);
    EXPECT_EQ(rgbAt(canvas, 30, 40), 0u);
}

TEST_F(ShapeTest, StrokesAreCentredOnThePathAndFillsLieUnderThem) {
    // The fill covers columns 20 to 29 and the stroke columns 19 and 20 on the left side, so
    // column 20 shows which of them lies on top.
    stage.add<Graphics>().rect(20, 20, 10, 10).fill({0x0000FF, 1}).stroke({2, 0xFF0000, 1});
    canvas.render(stage);

    EXPECT_EQ(rgbAt(canvas, 18, 25), 0u);
    EXPECT_EQ(rgbAt(canvas, 19, 25), 0xFF0000u);
    EXPECT_EQ(rgbAt(canvas, 20, 25), 0xFF0000u);
    EXPECT_EQ(rgbAt(canvas, 21, 25), 0x0000FFu);
    EXPECT_EQ(rgbAt(canvas, 25, 25), 0x0000FFu);
}

TEST_F(ShapeTest, AlphaMultipliesDownTheTreeOverBlack) {
    struct Case {
        double fillAlpha, nodeAlpha, parentAlpha;
        int expected;
    };
    // The three alphas multiply: 0.5 * 0.5 * 0.5 * 255 is about 32.
    for (const Case& c : {Case{1, 1, 1, 255}, Case{0.5, 1, 1, 128}, Case{1, 0.5, 1, 128},
                          Case{0.5, 0.5, 0.5, 32}, Case{1, 0, 1, 0}}) {
        Container root;
        auto& parent = root.add<Container>();
        parent.setAlpha(c.parentAlpha);
        auto& shape = parent.add<Graphics>();
        shape.rect(0, 0, 10, 10).fill({0xFFFFFF, c.fillAlpha});
        shape.setAlpha(c.nodeAlpha);
        canvas.render(root);
        EXPECT_NEAR(redAt(canvas, 5, 5), c.expected, 1)
            << c.fillAlpha << " " << c.nodeAlpha << " " << c.parentAlpha;
    }
}

TEST_F(ShapeTest, LaterChildrenDrawOnTopUntilAnEarlierOneIsBroughtToFront) {
    auto& red = stage.add<Graphics>();
    red.rect(0, 0, 20, 20).fill({0xFF0000, 1});
    auto& blue = stage.add<Graphics>();
    blue.rect(10, 10, 20, 20).fill({0x0000FF, 1});
    canvas.render(stage);
    EXPECT_EQ(rgbAt(canvas, 15, 15), 0x0000FFu);

    red.bringToFront();
    canvas.render(stage);
    EXPECT_EQ(rgbAt(canvas, 15, 15), 0xFF0000u);
    // Drawing order is child order, so the front node is now the last of the two children.
    EXPECT_EQ(&stage.childAt(1), &red);
}

TEST_F(ShapeTest, AHiddenParentHidesItsChildren) {
    auto& layer = stage.add<Container>();
    layer.add<Graphics>().rect(0, 0, 10, 10).fill({0xFFFFFF, 1});
    layer.setVisible(false);
    canvas.render(stage);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 0);

    layer.setVisible(true);
    canvas.render(stage);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 100);
}

TEST_F(ShapeTest, ClearingReplacesTheShapes) {
    auto& shape = stage.add<Graphics>();
    shape.circle(50, 50, 10).fill({0xFFFFFF, 1});
    canvas.render(stage);
    EXPECT_EQ(rgbAt(canvas, 50, 50), 0xFFFFFFu);

    // Without the clear, the circle would be drawn along with the new 4 x 4 square and the count
    // would exceed 16.
    shape.clear().rect(100, 100, 4, 4).fill({0x00FF00, 1});
    canvas.render(stage);
    EXPECT_EQ(rgbAt(canvas, 50, 50), 0u);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 16);
}

TEST_F(ShapeTest, QuadraticCurveSagsToItsMidpoint) {
    // From (0, 50) through control (120, 150) to (240, 50): the lowest point is (120, 100).
    stage.add<Graphics>().moveTo(0, 50).quadraticCurveTo(120, 150, 240, 50).stroke({4, 0xFFFFFF, 1});
    canvas.render(stage);

    // Half way along, y = 50 / 4 + 150 / 2 + 50 / 4 = 100, and the 4-pixel stroke covers about 98
    // to 102 there.
    EXPECT_EQ(rgbAt(canvas, 120, 100), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(canvas, 120, 104), 0u);
    EXPECT_EQ(rgbAt(canvas, 120, 95), 0u);
    EXPECT_EQ(rgbAt(canvas, 1, 50), 0xFFFFFFu);
}

TEST_F(ShapeTest, PolylineOutlineCutsTheCorner) {
    // The title plate's frame: its top-right corner is cut by an 8-pixel diagonal.
    auto& plate = stage.add<Graphics>();
    plate.poly({{0, 0}, {32, 0}, {40, 8}, {40, 30}, {0, 30}}).stroke({2, 0xFF0000, 1});
    plate.setPosition(10, 10);
    canvas.render(stage);

    EXPECT_EQ(rgbAt(canvas, 10 + 20, 10), 0xFF0000u);
    // The cut runs from (32, 0) to (40, 8) in the plate's own coordinates, so the corner pixel
    // (39, 0) lies about 5 pixels outside it, while (36, 4) lies on it.
    EXPECT_EQ(rgbAt(canvas, 10 + 39, 10), 0u);
    EXPECT_EQ(rgbAt(canvas, 10 + 36, 10 + 4), 0xFF0000u);
    EXPECT_EQ(rgbAt(canvas, 10 + 20, 10 + 15), 0u);
}

}  // namespace
}  // namespace velmor::gfx::test
