#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Renderer.hpp"
#include "tests/support/TempFolder.hpp"

// Helpers for checking rendered canvases pixel by pixel.
namespace velmor::gfx::test {

// The colour of a canvas pixel as 0xRRGGBB (the canvas is opaque: it starts black every frame).
inline std::uint32_t rgbAt(const Renderer& canvas, int x, int y) {
    return canvas.pixels()[y * (canvas.strideBytes() / 4) + x] & 0xFFFFFF;
}

inline int redAt(const Renderer& canvas, int x, int y) {
    return static_cast<int>(rgbAt(canvas, x, y) >> 16);
}

// How many pixels of two 240 x 192 canvases differ.
inline int pixelsDiffering(const Renderer& canvas, const Renderer& expected) {
    int differing = 0;
    for (int i = 0; i < 240 * 192; ++i) differing += canvas.pixels()[i] != expected.pixels()[i] ? 1 : 0;
    return differing;
}

// How many pixels of the area are not black.
inline int litPixels(const Renderer& canvas, int x, int y, int width, int height) {
    int lit = 0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) lit += rgbAt(canvas, column, row) != 0 ? 1 : 0;
    }
    return lit;
}

// Writes a PNG whose pixel (x, y) is colour(x, y), given as premultiplied 0xAARRGGBB.
inline void writePicture(const std::filesystem::path& file, int width, int height,
                         const std::function<std::uint32_t(int x, int y)>& colour) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) data[y * stride + x] = colour(x, y);
    }
    cairo_surface_mark_dirty(surface);
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
}

// A picture of every colour and alpha, so that every blend over it shows.
inline CairoSurface everyBlendPicture(int width, int height) {
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    const int stride = cairo_image_surface_get_stride(surface.get()) / 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = (x * 37 + y * 11) % 256;
            const auto channel = [&](std::uint32_t value) { return value % (alpha + 1); };
            pixels[y * stride + x] =
                alpha << 24 | channel(x * 5) << 16 | channel(y * 7) << 8 | channel(x * y);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// An image surface's pixels, row after row.
inline std::vector<std::uint32_t> pixelsOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    const int width = cairo_image_surface_get_width(surface);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
        pixels.insert(pixels.end(), data + y * stride, data + y * stride + width);
    return pixels;
}

// The first pixel where a drawing differs from Cairo's, as "at (x, y): ours, Cairo theirs"; empty where
// there is none. Both are `width` pixels wide.
inline std::string firstDifference(const std::vector<std::uint32_t>& got,
                                   const std::vector<std::uint32_t>& cairo, int width) {
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i] != cairo[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "at (%zu, %zu): %08x, Cairo %08x", i % width, i / width, got[i],
                          cairo[i]);
            return text;
        }
    }
    return "";
}

inline std::filesystem::path pixelFontFile() {
    return std::filesystem::path(VELMOR_SOURCE_DIR) / "assets" / "fonts" / "PressStart2P.woff2";
}

}  // namespace velmor::gfx::test
