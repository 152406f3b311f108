#include "frontend/gfx/RectangleFill.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace velmor::gfx::test {
namespace {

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

CairoSurface picture() {
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT));
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    const int stride = cairo_image_surface_get_stride(surface.get()) / 4;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const std::uint32_t alpha = (x * 37 + y * 11) % 256;
            const auto channel = [&](std::uint32_t value) { return value % (alpha + 1); };
            pixels[y * stride + x] =
                alpha << 24 | channel(x * 5) << 16 | channel(y * 7) << 8 | channel(x * y);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

std::vector<std::uint32_t> pixelsOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < HEIGHT; ++y)
        pixels.insert(pixels.end(), data + y * stride, data + y * stride + WIDTH);
    return pixels;
}

std::vector<std::uint32_t> byCairo(const FillCase& fill) {
    const CairoSurface surface = picture();
    const CairoContext cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr.get(), fill.moveX, fill.moveY);
    for (const Rectangle& r : fill.rectangles) cairo_rectangle(cr.get(), r.x, r.y, r.width, r.height);
    useColor(cr.get(), fill.color, fill.opacity);
    cairo_fill(cr.get());
    return pixelsOf(surface.get());
}

std::vector<std::uint32_t> directly(RectangleFill& rectangles, const FillCase& fill) {
    const CairoSurface surface = picture();
    const CairoContext cr(cairo_create(surface.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr.get(), fill.moveX, fill.moveY);
    EXPECT_TRUE(rectangles.begin(cr.get()));
    for (const Rectangle& r : fill.rectangles) rectangles.add(r.x, r.y, r.width, r.height);
    rectangles.paint(fill.color, fill.opacity);
    return pixelsOf(surface.get());
}

std::string firstDifference(const std::vector<std::uint32_t>& got,
                            const std::vector<std::uint32_t>& expected) {
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i] != expected[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "at (%zu, %zu): %08x, Cairo %08x", i % WIDTH, i / WIDTH, got[i],
                          expected[i]);
            return text;
        }
    }
    return "";
}

std::string describe(const FillCase& fill) {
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
    RectangleFill rectangles;
    for (int round = 0; round < 400; ++round) {
        FillCase fill;
        const int count = 1 + static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i) {
            fill.rectangles.push_back({coordinate(-12, WIDTH + 4), coordinate(-12, HEIGHT + 4),
                                       random() % 8 == 0 ? 0.0 : coordinate(0, 14), coordinate(0, 18)});
        }
        fill.moveX = round % 3 == 0 ? 0 : coordinate(-6, 6);
        fill.moveY = round % 3 == 0 ? 0 : coordinate(-6, 6);
        fill.color = {static_cast<std::uint32_t>(random() & 0xFFFFFF), alphas[round % 3]};
        fill.opacity = round % 4 == 0 ? 0.7 : 1;
        const auto direct = directly(rectangles, fill);
        const auto expected = byCairo(fill);
        ASSERT_EQ(firstDifference(direct, expected), "") << describe(fill);
    }
}

TEST(RectangleFillTest, LeavesToCairoWhatItCannotDrawExactly) {
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT));
    const CairoContext cr(cairo_create(surface.get()));
    RectangleFill rectangles;
    EXPECT_FALSE(rectangles.begin(cr.get())) << "antialiased";
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    EXPECT_TRUE(rectangles.begin(cr.get()));

    cairo_scale(cr.get(), 2, 2);
    EXPECT_FALSE(rectangles.begin(cr.get())) << "scaled";
    cairo_identity_matrix(cr.get());
    cairo_rectangle(cr.get(), 0, 0, 10, 10);
    cairo_clip(cr.get());
    EXPECT_FALSE(rectangles.begin(cr.get())) << "clipped";

    cairo_reset_clip(cr.get());
    cairo_surface_set_device_offset(surface.get(), 2, 0);
    EXPECT_FALSE(rectangles.begin(cr.get())) << "a picture with an origin of its own, as a group's";

    const CairoSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, WIDTH, HEIGHT));
    const CairoContext onMask(cairo_create(mask.get()));
    cairo_set_antialias(onMask.get(), CAIRO_ANTIALIAS_NONE);
    EXPECT_FALSE(rectangles.begin(onMask.get())) << "an 8-bit picture";
}

}  // namespace
}  // namespace velmor::gfx::test
