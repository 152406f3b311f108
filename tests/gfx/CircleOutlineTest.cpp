/*
 * Checks strokeCircleOutline pixel for pixel against a plain model of a ring: unit squares chosen
 * by the distance of their centres and filled by Cairo. Both pictures start from the same
 * everyBlendPicture and use the same colour and opacity, so a difference means either a wrong
 * choice of pixels or a wrong blend. Each case is drawn once each way on surfaces of its own, so
 * no case sees another's pixels.
 */
#include "frontend/gfx/CircleOutline.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::gfx::test {
namespace {

constexpr int WIDTH = 32;
constexpr int HEIGHT = 24;

struct OutlineCase {
    const char* name;
    Point centre;
    double radius;
    double width = 1;
    Color color{0xAADDFF, 0.4};
    double opacity = 1;
    Point move{};  // the user space's origin on the picture
};

// Cairo filling, pixel by pixel, those whose centres lie on the outline.
std::vector<std::uint32_t> expected(const OutlineCase& ring) {
    const CairoSurface surface = everyBlendPicture(WIDTH, HEIGHT);
    const CairoContext cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            // This context is never translated, so the move is subtracted here along with the
            // centre; adding 0.5 measures from the pixel's middle.
            const double distance =
                std::hypot(x + 0.5 - ring.centre.x - ring.move.x, y + 0.5 - ring.centre.y - ring.move.y);
            // The inner edge counts and the outer does not: radius 2.5 and width 1 take distances
            // from 2 up to but not including 3. Radius 0 needs its own test, as its band from -0.5
            // to 0.5 would take a pixel centred on the ring's centre.
            if (ring.radius > 0 && distance >= ring.radius - ring.width / 2 &&
                distance < ring.radius + ring.width / 2) {
                cairo_rectangle(cr.get(), x, y, 1, 1);
            }
        }
    }
    // All squares share one path and one fill, so each chosen pixel is blended exactly once.
    useColor(cr.get(), ring.color, ring.opacity);
    cairo_fill(cr.get());
    return pixelsOf(surface.get());
}

std::vector<std::uint32_t> drawn(const OutlineCase& ring) {
    const CairoSurface surface = everyBlendPicture(WIDTH, HEIGHT);
    const CairoContext cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr.get(), ring.move.x, ring.move.y);
    // Taken after the translation, so that the target carries the move and the centre can stay in
    // user space.
    const auto target = pixelTarget(cr.get());
    EXPECT_TRUE(target.has_value());
    // A failed EXPECT_TRUE does not stop the function, so the empty optional must be kept from
    // being dereferenced.
    if (target) strokeCircleOutline(*target, ring.centre, ring.radius, ring.width, ring.color, ring.opacity);
    return pixelsOf(surface.get());
}

TEST(CircleOutlineTest, SetsThePixelsWhoseCentresLieOnTheOutlineAsCairoBlendsThem) {
    const OutlineCase cases[] = {
        {.name = "whole centre", .centre = {16, 12}, .radius = 3},
        {.name = "centre on a pixel's centre, edges through pixel centres",
         .centre = {16.5, 12.5},
         .radius = 2.5},
        {.name = "centre anywhere, moved", .centre = {10.3, 7.71}, .radius = 2.75, .move = {3.4, 2.2}},
        {.name = "smaller than a pixel: a dot", .centre = {8.2, 8.9}, .radius = 0.25},
        {.name = "no radius: nothing", .centre = {8.5, 8.5}, .radius = 0},
        {.name = "two pixels wide, faded, opaque colour",
         .centre = {15.6, 11.2},
         .radius = 6.5,
         .width = 2,
         .color = {0xFF2244, 1},
         .opacity = 0.6},
        {.name = "invisible colour", .centre = {16, 12}, .radius = 3, .color = {0xFFFFFF, 0}},
        {.name = "past the left and top edges", .centre = {1.2, 0.7}, .radius = 4},
        {.name = "past the right and bottom edges", .centre = {30.4, 22.9}, .radius = 5},
        {.name = "larger than the picture", .centre = {16, 12}, .radius = 40, .width = 1.5},
        {.name = "wholly off the picture", .centre = {-20, 40}, .radius = 3},
    };
    for (const OutlineCase& ring : cases) {
        EXPECT_EQ(firstDifference(drawn(ring), expected(ring), WIDTH), "") << ring.name;
    }
}

}  // namespace
}  // namespace velmor::gfx::test
