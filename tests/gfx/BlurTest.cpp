#include <gtest/gtest.h>

#include "frontend/gfx/Graphics.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx::test {
namespace {

class BlurTest : public ::testing::Test {
protected:
    BlurTest() : group(stage.add<Container>()), square(group.add<Graphics>()) {
        square.rect(100, 80, 20, 20).fill({0xFFFFFF, 1});
        group.setBlur(3, 2);
    }

    long totalRed(int x, int y, int width, int height) const {
        long total = 0;
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) total += redAt(canvas, column, row);
        }
        return total;
    }

    Renderer canvas{240, 192};
    Container stage;
    Container& group;
    Graphics& square;
};

TEST_F(BlurTest, SpreadsColourAFewPixelsOutwardsAndKeepsItsAmount) {
    canvas.render(stage);

    EXPECT_GE(redAt(canvas, 110, 90), 250);
    const int inside = redAt(canvas, 100, 90);
    const int nearOutside = redAt(canvas, 98, 90);
    const int farOutside = redAt(canvas, 96, 90);
    EXPECT_LT(inside, 250);
    EXPECT_LT(nearOutside, inside);
    EXPECT_GT(nearOutside, 0);
    EXPECT_GT(farOutside, 0);
    EXPECT_LT(farOutside, nearOutside);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 75), 0);
    EXPECT_EQ(redAt(canvas, 94, 90), 0);
    EXPECT_NEAR(totalRed(80, 60, 60, 60), 400 * 255, 400 * 255 / 25);
}

TEST_F(BlurTest, MovingOrFadingTheGroupReusesItsBlurredPicture) {
    canvas.render(stage);
    const int edge = redAt(canvas, 98, 90);
    ASSERT_EQ(canvas.blurRefreshes(), 1u);

    group.setPosition(10, 20);
    canvas.render(stage);
    EXPECT_EQ(redAt(canvas, 108, 110), edge);
    EXPECT_EQ(redAt(canvas, 98, 90), 0);

    group.setAlpha(0.5);
    canvas.render(stage);
    EXPECT_NEAR(redAt(canvas, 120, 110), 128, 2);
    EXPECT_EQ(canvas.blurRefreshes(), 1u);
}

TEST_F(BlurTest, ChangingWhatIsInsideBlursAgain) {
    canvas.render(stage);
    canvas.render(stage);
    EXPECT_EQ(canvas.blurRefreshes(), 1u);

    square.setPosition(50, 0);
    canvas.render(stage);
    EXPECT_EQ(canvas.blurRefreshes(), 2u);
    EXPECT_EQ(redAt(canvas, 110, 90), 0);
    EXPECT_GE(redAt(canvas, 160, 90), 250);

    square.clear().circle(160, 90, 5).fill({0xFF0000, 1});
    canvas.render(stage);
    EXPECT_EQ(canvas.blurRefreshes(), 3u);

    group.add<Graphics>().rect(0, 0, 4, 4).fill({0xFFFFFF, 1});
    canvas.render(stage);
    EXPECT_EQ(canvas.blurRefreshes(), 4u);
    EXPECT_GT(redAt(canvas, 2, 2), 0);
}

TEST_F(BlurTest, AnEmptyBlurredGroupDrawsNothing) {
    square.clear();
    canvas.render(stage);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 0);
}

}  // namespace
}  // namespace velmor::gfx::test
