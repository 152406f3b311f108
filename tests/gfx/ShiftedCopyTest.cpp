/*
 * Checks that pictures laid through a ShiftedCopy match, byte for byte, what blendShifted() gives
 * from the same arguments. Each check starts two canvases from one random ground, draws on one
 * through the copy and on the other directly, then compares their memory. A single ShiftedCopy
 * lives through a whole run of draws, so what it kept from earlier ones can affect later ones, and
 * the order of the draws is part of the test. The random generators have fixed seeds, so a failure
 * repeats.
 */
#include "frontend/gfx/ShiftedCopy.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace velmor::gfx::test {
namespace {

constexpr int CANVAS_WIDTH = 64;
constexpr int CANVAS_HEIGHT = 48;

// Premultiplied pixels of every kind: opaque, faint, empty.
void fillRandomly(cairo_surface_t* surface, std::mt19937& random) {
    // Cairo requires a flush before its pixels are touched directly, and
    // cairo_surface_mark_dirty() once they have been written.
    cairo_surface_flush(surface);
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    const int words = cairo_image_surface_get_stride(surface) / 4 * cairo_image_surface_get_height(surface);
    // Both ends are included. For an empty pixel most is 0, and the remainder by 1 keeps its
    // colours at 0.
    const auto upTo = [&](std::uint32_t most) { return static_cast<std::uint32_t>(random() % (most + 1)); };
    for (int i = 0; i < words; ++i) {
        // Three fixed alphas and a random one, equally likely, so that fully empty and fully
        // opaque pixels turn up often.
        const std::uint32_t alphas[] = {0, 0xFF, 0x20, upTo(0xFF)};
        const std::uint32_t alpha = alphas[upTo(3)];
        std::uint32_t pixel = alpha << 24;
        // No colour may exceed the alpha in premultiplied pixels: with alpha 0x20 each channel
        // stays within 0 to 32.
        for (int shift : {0, 8, 16}) pixel |= upTo(alpha) << shift;
        pixels[i] = pixel;
    }
    cairo_surface_mark_dirty(surface);
}

// One of two canvases that start from the same bytes, so that a difference afterwards comes from
// the blending alone. The ground must be ARGB32 of the canvas's size, since its rows are copied
// whole by its own stride.
struct Canvas {
    explicit Canvas(const CairoSurface& ground)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CANVAS_WIDTH, CANVAS_HEIGHT)),
          image(pixmanViewOf(surface.get())) {
        std::memcpy(cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_data(ground.get()),
                    static_cast<std::size_t>(cairo_image_surface_get_stride(ground.get())) * CANVAS_HEIGHT);
        cairo_surface_mark_dirty(surface.get());
    }
    // The target borrows the surface and the image, so the Canvas must outlive its use.
    BlendTarget target() const {
        return {surface.get(), image.get(), 0, 0, {0, 0, CANVAS_WIDTH, CANVAS_HEIGHT}};
    }
    bool operator==(const Canvas& other) const {
        return std::memcmp(cairo_image_surface_get_data(surface.get()),
                           cairo_image_surface_get_data(other.surface.get()),
                           static_cast<std::size_t>(cairo_image_surface_get_stride(surface.get())) *
                               CANVAS_HEIGHT) == 0;
    }

    // Declared before image, whose initializer reads it: members are initialized in this order.
    CairoSurface surface;
    PixmanImage image;
};

struct Draw {
    double x;
    double y;
    // Left, top, right and bottom edges. The picture, 29 wide, laid at 10.3 ends at 39.3, so a box
    // from 9 to 40 holds its whole width, while one ending at 20 cuts off a picture that reaches
    // 25.3.
    PixelBox box;
    double opacity;
};

// Each draw laid through the copy and straight by blendShifted() on the same ground, for pictures whose
// edges are empty and for pictures that stretch them: the same pixels every time, whether the copy is
// made, used, or passed by for a new place.
TEST(ShiftedCopyTest, LaysExactlyTheSamplesOfAFilteredBlendWhereverItIsMadeOrUsed) {
    const std::vector<Draw> draws = {
        {10.3, 7.6, {9, 6, 40, 30}, 1.0},      // first at this place: filtered
        {10.3, 7.6, {9, 6, 40, 30}, 0.6},      // again: the copy is made and used
        {10.3, 7.6, {9, 6, 40, 30}, 0.25},     // the copy
        {-3.7, 20.45, {0, 19, 30, 48}, 1.0},   // moved, off the canvas's edge
        {-3.7, 20.45, {0, 19, 30, 48}, 0.8},   //
        {-3.7, 20.45, {0, 19, 20, 40}, 0.8},   // another box at the same place
        {-3.7, 20.45, {0, 19, 20, 40}, 0.5},   //
        {12.0, 5.0, {11, 4, 42, 28}, 1.0},     // on whole pixels: copied, never sampled
        {12.0, 5.0, {11, 4, 42, 28}, 0.7},     //
        {30.5, 0.125, {29, 0, 64, 25}, 0.9},   // half a pixel, and an eighth
        {30.5, 0.125, {29, 0, 64, 25}, 0.9},   //
        {30.5, 0.125, {29, 0, 64, 25}, 0.35},  //
    };
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "edges stretched" : "nothing beyond the edges");
        // Seeded anew for each kind of edge, so both runs get the same picture and the same
        // grounds.
        std::mt19937 random(7);
        const CairoSurface picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 29, 21));
        fillRandomly(picture.get(), random);
        const PixmanImage plain = pixmanViewOf(picture.get());
        const PixmanImage sampler = pixmanSamplerOf(picture.get(), pad);
        ShiftedCopy copy;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            SCOPED_TRACE("draw " + std::to_string(i));
            const Draw& draw = draws[i];
            const CairoSurface ground(
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CANVAS_WIDTH, CANVAS_HEIGHT));
            // A new ground for every draw: a copy that had taken in anything of an earlier canvas
            // would show here.
            fillRandomly(ground.get(), random);
            Canvas throughCopy(ground);
            Canvas straight(ground);
            copy.blend(throughCopy.target(), plain.get(), sampler.get(), draw.x, draw.y, fading(draw.opacity),
                       draw.box);
            blendShifted(straight.target(), plain.get(), sampler.get(), draw.x, draw.y, fading(draw.opacity),
                         draw.box);
            EXPECT_TRUE(throughCopy == straight);
        }
    }
}

TEST(ShiftedCopyTest, APictureThatChangedIsSampledAgainOnceForgotten) {
    std::mt19937 random(11);
    const CairoSurface picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16));
    fillRandomly(picture.get(), random);
    const PixmanImage plain = pixmanViewOf(picture.get());
    const PixmanImage sampler = pixmanSamplerOf(picture.get(), false);
    const CairoSurface ground(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CANVAS_WIDTH, CANVAS_HEIGHT));
    fillRandomly(ground.get(), random);
    const PixelBox box{4, 4, 23, 23};
    ShiftedCopy copy;
    // Two draws at one place, since the first is only filtered and the second makes the copy.
    // Their results are not compared; they leave a copy of the old pixels behind.
    for (int draw = 0; draw < 2; ++draw) {
        Canvas scratch(ground);
        copy.blend(scratch.target(), plain.get(), sampler.get(), 5.4, 5.7, nullptr, box);
    }

    // The new pixels go into the same surface, and the place, box and images stay as they were, so
    // the arguments of the next blend() do not show the change. Only forget() tells the copy.
    fillRandomly(picture.get(), random);
    copy.forget();
    // Twice again, to compare both the filtered draw and the one that goes through the newly made
    // copy.
    for (int draw = 0; draw < 2; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw) + " after the change");
        Canvas throughCopy(ground);
        Canvas straight(ground);
        copy.blend(throughCopy.target(), plain.get(), sampler.get(), 5.4, 5.7, nullptr, box);
        blendShifted(straight.target(), plain.get(), sampler.get(), 5.4, 5.7, nullptr, box);
        EXPECT_TRUE(throughCopy == straight);
    }
}

}  // namespace
}  // namespace velmor::gfx::test
