/*
 * Holds RectangleFill to Cairo's own pixels, and checks which contexts it accepts. Random fills
 * are drawn twice on equal pictures, once by cairo_fill and once through begin, add and paint, and
 * then compared pixel by pixel. The other tests call only begin: it must accept an unclipped
 * surface under fractional moves, and refuse contexts whose antialiasing, scale, clip, device
 * offset or pixel format rules out an exact result.
 */
#include "frontend/gfx/RectangleFill.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx::test {
namespace {

// In user space, before the move: x 3 with moveX 2.5 starts at 5.5 on the picture. The random
// fills give widths and heights of zero or more.
struct Rectangle {
    double x, y, width, height;
};

// One fill of rectangles on a picture of every colour and alpha, with its placement and colour.
struct FillCase {
    std::vector<Rectangle> rectangles;
    double moveX = 0;
    double moveY = 0;
    Color color;
    double opacity = 1;
};

constexpr int WIDTH = 48;
constexpr int HEIGHT = 40;

std::vector<std::uint32_t> byCairo(const FillCase& fill) {
    const CairoSurface surface = everyBlendPicture(WIDTH, HEIGHT);
    const CairoContext cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr.get(), fill.moveX, fill.moveY);
    // The rectangles are gathered into one path and filled once. With no negative sizes they all
    // wind the same way, so under Cairo's default winding rule an overlap is painted once, not
    // blended twice.
    for (const Rectangle& r : fill.rectangles) cairo_rectangle(cr.get(), r.x, r.y, r.width, r.height);
    useColor(cr.get(), fill.color, fill.opacity);
    cairo_fill(cr.get());
    return pixelsOf(surface.get());
}

std::vector<std::uint32_t> directly(RectangleFill& rectangles, const FillCase& fill) {
    const CairoSurface surface = everyBlendPicture(WIDTH, HEIGHT);
    const CairoContext cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr.get(), fill.moveX, fill.moveY);
    // Antialiasing and translation are set before begin, since it judges the context as it stands
    // at that moment. The rectangles follow, and paint comes last with one colour for all of them.
    EXPECT_TRUE(rectangles.begin(cr.get()));
    for (const Rectangle& r : fill.rectangles) rectangles.add(r.x, r.y, r.width, r.height);
    rectangles.paint(fill.color, fill.opacity);
    return pixelsOf(surface.get());
}

std::string describe(const FillCase& fill) {
    // std::to_string keeps six decimals, so 1/512 reads 0.001953 and arbitrary positions appear
    // rounded. To get the exact values back, rerun the test with its fixed seed.
    std::string text = "move " + std::to_string(fill.moveX) + "," + std::to_string(fill.moveY) + " alpha " +
                       std::to_string(fill.color.alpha) + " opacity " + std::to_string(fill.opacity) + ":";
    for (const Rectangle& r : fill.rectangles) {
        text += " (" + std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
                std::to_string(r.height) + ")";
    }
    return text;
}

// Positions of every kind: whole, halves and other fixed-point steps (where Cairo rounds halves to even),
// and arbitrary ones; overlapping, touching, outside the picture, empty.
TEST(RectangleFillTest, GivesExactlyCairosPixels) {
    std::mt19937 random(20261216);
    const auto between = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    // Steps of 1/512 are half of Cairo's 1/256 fixed-point step, so odd multiples fall on a tie:
    // 3/512 is 1.5 steps and goes to the even 2.
    const auto coordinate = [&](double low, double high) {
        switch (random() % 4) {
            case 0:
                return std::round(between(low, high));
            case 1:
                return std::round(between(low, high) * 512) / 512;
            case 2:
                return std::round(between(low, high) * 4) / 4;
            default:
                return between(low, high);
        }
    };
    const double alphas[] = {1, 0.55, 0.0};
    // One object serves all rounds, so anything left over from an earlier fill would show up as a
    // difference in a later one.
    RectangleFill rectangles;
    for (int round = 0; round < 400; ++round) {
        FillCase fill;
        const int count = 1 + static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i) {
            // Corners start up to 12 before the picture and up to 4 past its far edges, so some
            // rectangles are cut and some miss it. Braces evaluate their values from left to
            // right, which keeps the order of the random draws fixed.
            fill.rectangles.push_back({coordinate(-12, WIDTH + 4), coordinate(-12, HEIGHT + 4),
                                       random() % 8 == 0 ? 0.0 : coordinate(0, 14), coordinate(0, 18)});
        }
        fill.moveX = round % 3 == 0 ? 0 : coordinate(-6, 6);
        fill.moveY = round % 3 == 0 ? 0 : coordinate(-6, 6);
        // The alpha follows the same remainder as the move: unmoved rounds use alpha 1, moved ones
        // 0.55 or 0. Opacity changes every fourth round, so the combinations repeat after twelve.
        fill.color = {static_cast<std::uint32_t>(random() & 0xFFFFFF), alphas[round % 3]};
        fill.opacity = round % 4 == 0 ? 0.7 : 1;
        const auto direct = directly(rectangles, fill);
        const auto expected = byCairo(fill);
        ASSERT_EQ(firstDifference(direct, expected, WIDTH), "") << describe(fill);
    }
}

// Cairo gives the clip in user space; mapped back to the surface through a move by a fraction, its edges
// can miss the surface's by a rounding error, which is no clip.
TEST(RectangleFillTest, TakesAnUnclippedSurfaceAsSuchWhereverTheMatrixMovesIt) {
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, 192));
    const CairoContext cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    RectangleFill rectangles;
    const Point moves[] = {{-86.331475990052496, 149.61199339014891},
                           {-16.572676621947792, -80.278301618711595},
                           {-70.654330299866757, 87.695409958054654}};
    for (const Point move : moves) {
        // Without this reset the moves would add up, and the later ones would no longer be the
        // listed values.
        cairo_identity_matrix(cr.get());
        cairo_translate(cr.get(), move.x, move.y);
        EXPECT_TRUE(rectangles.begin(cr.get())) << move.x << ", " << move.y;
    }
}

TEST(RectangleFillTest, LeavesToCairoWhatItCannotDrawExactly) {
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT));
    const CairoContext cr(cairo_create(surface.get()));
    RectangleFill rectangles;
    EXPECT_FALSE(rectangles.begin(cr.get())) << "antialiased";
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    // Accepted once antialiasing is off, so each refusal below comes from the one thing changed
    // after this.
    EXPECT_TRUE(rectangles.begin(cr.get()));

    cairo_scale(cr.get(), 2, 2);
    EXPECT_FALSE(rectangles.begin(cr.get())) << "scaled";
    // Undoes the scale, leaving the clip as the only obstacle.
    cairo_identity_matrix(cr.get());
    cairo_rectangle(cr.get(), 0, 0, 10, 10);
    cairo_clip(cr.get());
    EXPECT_FALSE(rectangles.begin(cr.get())) << "clipped";

    // The clip has to go first, or it could cause the next refusal instead of the device offset.
    cairo_reset_clip(cr.get());
    cairo_surface_set_device_offset(surface.get(), 2, 0);
    EXPECT_FALSE(rectangles.begin(cr.get())) << "a picture with an origin of its own, as a group's";

    const CairoSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, WIDTH, HEIGHT));
    const CairoContext onMask(cairo_create(mask.get()));
    // Switched off here as well, because antialiasing belongs to the context and this one is new;
    // only the format is left to refuse.
    cairo_set_antialias(onMask.get(), CAIRO_ANTIALIAS_NONE);
    EXPECT_FALSE(rectangles.begin(onMask.get())) << "an 8-bit picture";
}

}  // namespace
}  // namespace velmor::gfx::test
