/*
 * Checks blurred groups on a 240 x 192 canvas: how the colour spreads, when the blurred picture is
 * made again, and that it lands on the same pixels as Cairo's own painting. The fixture holds one
 * white square in a blurred group. Tests move, fade, hide or change these nodes between frames,
 * then read pixels or the renderer's count of blur refreshes, which tells a reused picture from a
 * new one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frontend/gfx/CairoHandles.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/TreePainter.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx::test {
namespace {

class BlurTest : public ::testing::Test {
protected:
    // The square covers x 100 to 119 and y 80 to 99, so its centre is near (110, 90) and its left
    // edge at x = 100. The pixel positions in the tests derive from these.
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
    // These references point into the tree owned by `stage`, so `stage` must be declared before
    // them, and `group` before `square`.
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
    // A blur moves colour about without adding any, so the sum stays near 400 pixels of 255. The
    // area leaves 20 pixels around the square, and the tolerance of 4 % allows for rounding.
    EXPECT_NEAR(totalRed(80, 60, 60, 60), 400 * 255, 400 * 255 / 25);
}

TEST_F(BlurTest, MovingOrFadingTheGroupReusesItsBlurredPicture) {
    canvas.render(stage);
    const int edge = redAt(canvas, 98, 90);
    ASSERT_EQ(canvas.blurRefreshes(), 1u);

    group.setPosition(10, 20);
    canvas.render(stage);
    // The move by (10, 20) carries the edge pixel (98, 90) to (108, 110) with its exact value, as
    // the same picture is drawn at a new place.
    EXPECT_EQ(redAt(canvas, 108, 110), edge);
    EXPECT_EQ(redAt(canvas, 98, 90), 0);

    group.setAlpha(0.5);
    canvas.render(stage);
    EXPECT_NEAR(redAt(canvas, 120, 110), 128, 2);
    EXPECT_EQ(canvas.blurRefreshes(), 1u);
}

// The stage painted over a patterned, partly transparent ground; with `clipped`, its target is clipped to all
// but a one-pixel border, which leaves the painting to Cairo.
std::vector<std::uint32_t> paintedOverGround(const Node& stage, bool clipped) {
    CairoSurface target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, 192));
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target.get()));
    for (std::uint32_t i = 0; i < 240 * 192; ++i) {
        // The product wraps around, which is well defined for unsigned numbers, and the shift
        // leaves 24 scattered bits of colour.
        const std::uint32_t colour = i * 2654435761u >> 8;
        // Even pixels are opaque and odd ones half transparent. The mask keeps each channel of the
        // latter at 127 or less, below their alpha of 128, as premultiplied colour requires.
        pixels[i] = i % 2 == 0 ? 0xFF000000u | colour : 0x80000000u | (colour & 0x7F7F7F);
    }
    // Cairo must be told that the pixels were written directly, and must be flushed before they
    // are read again below.
    cairo_surface_mark_dirty(target.get());
    CairoContext cr(cairo_create(target.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    if (clipped) {
        cairo_rectangle(cr.get(), 1, 1, 238, 190);
        cairo_clip(cr.get());
    }
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    TreePainter().paint(cr.get(), stage, identity, 1.0);
    cairo_surface_flush(target.get());
    return {pixels, pixels + 240 * 192};
}

TEST_F(BlurTest, WhereverItLiesThePictureLandsOnCairosPixels) {
    const struct {
        double x, y, alpha;
    } placements[] = {
        {10.5, 20.25, 1},
        {-3.3, 7.7, 0.6},
        {-97.9, -76.2, 1},
        {137.125, 110.875, 0.3},
        // Copied: on whole pixels, partly off the canvas, and within 1/512 of whole pixels.
        {-97, -76, 1},
        {137, 110, 0.5},
        {50.001, 30.999, 0.8},
    };
    for (const auto& placement : placements) {
        group.setPosition(placement.x, placement.y);
        group.setAlpha(placement.alpha);
        const auto direct = paintedOverGround(stage, false);
        const auto byCairo = paintedOverGround(stage, true);
        int differing = 0;
        // The border is left out because the clipped painting does not touch it.
        for (int y = 1; y < 191; ++y) {
            for (int x = 1; x < 239; ++x) differing += direct[y * 240 + x] != byCairo[y * 240 + x] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << placement.x << ", " << placement.y;
    }
}

// The count rises by one for a moved child, a redrawn shape and an added child, but not for a
// second frame without changes.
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

    // Changed while hidden, inside or itself: blurred again once shown.
    for (Node* changed : {static_cast<Node*>(&square), static_cast<Node*>(&group)}) {
        SCOPED_TRACE(changed == &group ? "a hidden group" : "a hidden group's content");
        group.setVisible(false);
        canvas.render(stage);
        if (changed == &group) {
            // Even a child that draws nothing counts as a change to the group.
            group.add<Graphics>();
        } else {
            // Switching between 0 and 50 makes sure the position really changes.
            square.setPosition(square.x() == 50 ? 0 : 50, 0);
        }
        group.setVisible(true);
        // Read after the hidden frame, so the expected step of one belongs to the first frame that
        // shows the group again.
        const std::uint64_t before = canvas.blurRefreshes();
        canvas.render(stage);
        EXPECT_EQ(canvas.blurRefreshes(), before + 1);
    }
}

TEST_F(BlurTest, AnEmptyBlurredGroupDrawsNothing) {
    square.clear();
    canvas.render(stage);
    EXPECT_EQ(litPixels(canvas, 0, 0, 240, 192), 0);
}

}  // namespace
}  // namespace velmor::gfx::test
