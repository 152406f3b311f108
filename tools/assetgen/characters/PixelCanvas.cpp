/*
 * Stores a picture as one row-major array of colours and draws on it without smoothing. Drawing
 * goes through set(), which clips and blends, so shapes may overhang the canvas; scaled() alone
 * writes the array directly. The shading and border methods decide each pixel by asking a Mask
 * about its neighbours. savePng() converts the result to Cairo's pixel format at the very end.
 */
#include "PixelCanvas.hpp"

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace velmor::assetgen::characters {

PixelCanvas::PixelCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

// Outside the canvas everything reads as clear, so callers need no bounds checks.
Rgba PixelCanvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kClear;
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

// A fully transparent colour changes nothing, so set() cannot erase. blit() relies on this to keep
// the background around a figure.
void PixelCanvas::set(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || colour.a == 0) return;
    Rgba& pixel = pixels_[static_cast<std::size_t>(y * width_ + x)];
    if (colour.a == 255 || pixel.a == 0) {
        pixel = colour;
        return;
    }
    // Source-over blending with unpremultiplied colours. Alpha 90 over an opaque pixel keeps 165
    // of it: a channel of 200 over 40 becomes (18000 + 6600) / 255 = 96, and the alpha stays 255.
    // As a is at least 1 here, outAlpha is never zero.
    const int a = colour.a, keep = 255 - a;
    const int outAlpha = a + pixel.a * keep / 255;
    auto mix = [&](int top, int bottom) {
        return static_cast<std::uint8_t>((top * a + bottom * pixel.a * keep / 255) / outAlpha);
    };
    pixel = {mix(colour.r, pixel.r), mix(colour.g, pixel.g), mix(colour.b, pixel.b),
             static_cast<std::uint8_t>(outAlpha)};
}

void PixelCanvas::fillRect(int x, int y, int w, int h, Rgba colour) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) set(i, j, colour);
    }
}

void PixelCanvas::fill(const Mask& mask, Rgba colour) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (mask.test(x, y)) set(x, y, colour);
        }
    }
}

void PixelCanvas::fillDithered(const Mask& mask, Rgba colour, int parity) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (mask.test(x, y) && (x + y + parity) % 2 == 0) set(x, y, colour);
        }
    }
}

// Bresenham's line, both ends included; equal ends give one pixel. From (0,0) to (3,1) it sets
// (0,0), (1,0), (2,1), (3,1).
void PixelCanvas::line(Vec2 a, Vec2 b, Rgba colour) {
    // Floor, not a plain cast, so that -0.5 lands on -1 instead of sliding to 0.
    int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
    const int x1 = static_cast<int>(std::floor(b.x)), y1 = static_cast<int>(std::floor(b.y));
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        // Taken once before both tests, so that one pass can step in x and y together for a
        // diagonal move.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// A pixel is on the far edge when its neighbour away from the light is off the mask. On the
// diagonal of a 5 by 5 square lit from the upper left with shadeWidth 2, the pixels run light,
// base, base, shade, deep. The dark tests come first, so a part one pixel thick turns dark, not
// light.
void PixelCanvas::paint(const Mask& mask, const Material& material, LightDirection light, int shadeWidth) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!mask.test(x, y)) continue;
            Rgba colour = material.base;
            if (!mask.test(x - light.dx, y - light.dy)) {
                colour = shadeWidth > 1 ? material.deep : material.shade;
            } else if (shadeWidth > 1 && !mask.test(x - 2 * light.dx, y - 2 * light.dy)) {
                colour = material.shade;
            } else if (!mask.test(x + light.dx, y + light.dy)) {
                colour = material.light;
            }
            set(x, y, colour);
        }
    }
}

// The seam appears only on border pixels that are already opaque, leaving the open background
// untouched. Painting the part afterwards keeps its own pixels on top.
void PixelCanvas::paintSeparated(const Mask& mask, const Material& material, Rgba seam, LightDirection light,
                                 int shadeWidth) {
    const Mask border = mask.ring();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (border.test(x, y) && at(x, y).opaque()) set(x, y, seam);
        }
    }
    paint(mask, material, light, shadeWidth);
}

void PixelCanvas::outline(Rgba colour) {
    // The whole border is found before the first write, so new border pixels cannot grow a border
    // of their own.
    const Mask border = opaqueMask().ring();
    fill(border, colour);
}

void PixelCanvas::blit(const PixelCanvas& source, int dx, int dy) {
    for (int y = 0; y < source.height_; ++y) {
        for (int x = 0; x < source.width_; ++x) set(x + dx, y + dy, source.at(x, y));
    }
}

Mask PixelCanvas::opaqueMask() const {
    Mask mask(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (at(x, y).opaque()) mask.set(x, y);
        }
    }
    return mask;
}

// Nearest-pixel enlargement: each pixel becomes a block of factor by factor, so with factor 2
// columns 4 and 5 both read column 2.
PixelCanvas PixelCanvas::scaled(int factor) const {
    PixelCanvas out(width_ * factor, height_ * factor);
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            out.pixels_[static_cast<std::size_t>(y * out.width_ + x)] = at(x / factor, y / factor);
        }
    }
    return out;
}

void PixelCanvas::savePng(const std::string& path) const {
    // The smart pointer destroys the surface on the throwing path as well.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_), &cairo_surface_destroy);
    // Cairo requires a flush before its pixels are touched directly, and mark_dirty after, before
    // it uses them again.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height_; ++y) {
        // Rows are found by stride in bytes, since Cairo may pad them beyond the width.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            const Rgba p = at(x, y);
            // ARGB32 holds colours already multiplied by alpha. Adding 127 rounds to nearest: 200
            // at alpha 90 gives 71, where plain division would give 70.
            auto premultiply = [&](int c) { return static_cast<std::uint32_t>((c * p.a + 127) / 255); };
            row[x] = static_cast<std::uint32_t>(p.a) << 24 | premultiply(p.r) << 16 | premultiply(p.g) << 8 |
                     premultiply(p.b);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace velmor::assetgen::characters
