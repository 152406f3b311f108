/*
 * Draws shapes, masks and other pictures into a pixel buffer and saves it as PNG. Drawing calls
 * end in set, which clips or wraps the position and blends the colour, while erasing writes the
 * buffer directly. Rectangles, ellipses and polygons share fillWhere, which asks a shape test for
 * each pixel of a box and applies the dither; a solid fill is the same path at full level.
 * Mask-based painting instead scans the canvas and picks colours from neighbouring mask pixels.
 * Order matters throughout, since later calls lie over earlier ones.
 */
#include "PixelCanvas.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace velmor::assetgen {

namespace {

// Thresholds 0 to 15, each used once and spread out so that neighbouring levels differ evenly.
// Level 1 covers one pixel in each 4x4 block, level 8 covers half of them.
constexpr int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
// One above the highest threshold, so the dither test passes for every pixel.
constexpr int SOLID = 16;

}  // namespace

bool ditherCovers(int x, int y, int level) {
    // Masking with 3 repeats the tile every four pixels and also works for negative coordinates,
    // where -1 maps to 3.
    return BAYER[y & 3][x & 3] < level;
}

PixelCanvas::PixelCanvas(int width, int height) : PixelCanvas(width, height, CLEAR) {}

PixelCanvas::PixelCanvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

bool PixelCanvas::locate(int x, int& y) const {
    if (wrapY_) {
        // The remainder of a negative number is negative in C++, hence the second step: with
        // height 10, y = -1 gives -1, then 9. Columns are never wrapped.
        y = ((y % height_) + height_) % height_;
    }
    return x >= 0 && x < width_ && y >= 0 && y < height_;
}

Rgba PixelCanvas::at(int x, int y) const {
    return locate(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : CLEAR;
}

// Fully transparent colours are ignored, so drawing cannot clear a pixel; that takes erase.
// Translucent colours are laid over with straight alpha: 200 at alpha 128 over an opaque 100 gives
// (25600 + 12700) / 255 = 150, and the result stays opaque. The divisor is at least the top
// colour's alpha, so it is never zero here.
void PixelCanvas::set(int x, int y, Rgba colour) {
    if (colour.a == 0 || !locate(x, y)) return;
    Rgba& under = pixel(x, y);
    if (colour.a == 255 || under.a == 0) {
        under = colour;
        return;
    }
    const int a = colour.a, keep = 255 - a;
    const int outAlpha = a + under.a * keep / 255;
    auto mix = [&](int top, int bottom) {
        return static_cast<std::uint8_t>((top * a + bottom * under.a * keep / 255) / outAlpha);
    };
    under = {mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b),
             static_cast<std::uint8_t>(outAlpha)};
}

void PixelCanvas::erase(int x, int y) {
    if (locate(x, y)) pixel(x, y) = CLEAR;
}

// Both box corners are inclusive. The shape test sees the unwrapped row, so a shape crossing the
// border keeps its geometry, while the dither uses the wrapped row and so stays aligned with the
// picture.
template <typename Inside>
void PixelCanvas::fillWhere(int x0, int y0, int x1, int y1, Inside inside, Rgba colour, int level) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int wrappedY = y;
            if (inside(x, y) && locate(x, wrappedY) && ditherCovers(x, wrappedY, level)) {
                set(x, wrappedY, colour);
            }
        }
    }
}

void PixelCanvas::fillRect(int x, int y, int w, int h, Rgba colour) {
    ditherRect(x, y, w, h, colour, SOLID);
}

void PixelCanvas::eraseRect(int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) erase(col, row);
    }
}

void PixelCanvas::ditherRect(int x, int y, int w, int h, Rgba colour, int level) {
    fillWhere(
        x, y, x + w - 1, y + h - 1, [](int, int) { return true; }, colour, level);
}

void PixelCanvas::hline(int x0, int x1, int y, Rgba colour) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) set(x, y, colour);
}

void PixelCanvas::vline(int x, int y0, int y1, Rgba colour) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) set(x, y, colour);
}

// Bresenham's line, with both end pixels drawn. From (0,0) to (3,1) the error starts at 2 and the
// pixels are (0,0), (1,0), (2,1) and (3,1). Both steps may happen in one round, which gives the
// diagonal moves.
void PixelCanvas::line(int x0, int y0, int x1, int y1, Rgba colour) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) return;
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

void PixelCanvas::line(Vec2 a, Vec2 b, Rgba colour) {
    // Floor, unlike a plain cast, sends -0.5 to pixel -1 instead of 0, so lines do not bend at the
    // left and top borders.
    line(static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
         static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)), colour);
}

void PixelCanvas::fillEllipse(int cx, int cy, int rx, int ry, Rgba colour) {
    ditherEllipse(cx, cy, rx, ry, colour, SOLID);
}

void PixelCanvas::ditherEllipse(int cx, int cy, int rx, int ry, Rgba colour, int level) {
    if (rx <= 0 || ry <= 0) return;
    // The extra half pixel reaches to the outer edge of the last pixel and rounds small shapes
    // out: with both radii 1, the corner gives 2 / 2.25, below 1, so the whole 3x3 block is
    // filled.
    const double rx2 = (rx + 0.5) * (rx + 0.5), ry2 = (ry + 0.5) * (ry + 0.5);
    auto inside = [&](int x, int y) {
        const double dx = x - cx, dy = y - cy;
        return dx * dx / rx2 + dy * dy / ry2 <= 1.0;
    };
    fillWhere(cx - rx, cy - ry, cx + rx, cy + ry, inside, colour, level);
}

void PixelCanvas::outlinedEllipse(int cx, int cy, int rx, int ry, Rgba fill, Rgba border) {
    // The border is a larger ellipse laid down first, so a translucent fill lets its colour show
    // through.
    fillEllipse(cx, cy, rx + 1, ry + 1, border);
    fillEllipse(cx, cy, rx, ry, fill);
}

void PixelCanvas::shade(int cx, int cy, int rx, int ry, const Swaps& swaps, int level) {
    const double rx2 = (rx + 0.5) * (rx + 0.5), ry2 = (ry + 0.5) * (ry + 0.5);
    for (int y = cy - ry; y <= cy + ry; ++y) {
        for (int x = cx - rx; x <= cx + rx; ++x) {
            const double dx = x - cx, dy = y - cy;
            int wrappedY = y;
            if (dx * dx / rx2 + dy * dy / ry2 > 1.0 || !locate(x, wrappedY) ||
                !ditherCovers(x, wrappedY, level)) {
                continue;
            }
            const Rgba colour = at(x, wrappedY);
            if (!colour.opaque()) continue;
            // The first matching pair wins and the search stops, so a table with A to B and B to C
            // moves a pixel one step per call, not two. Overlapping calls do add up.
            for (const auto& [from, to] : swaps) {
                if (from == colour) {
                    set(x, wrappedY, to);
                    break;
                }
            }
        }
    }
}

void PixelCanvas::fillPolygon(const std::vector<Point>& corners, Rgba colour) {
    ditherPolygon(corners, colour, SOLID);
}

void PixelCanvas::ditherPolygon(const std::vector<Point>& corners, Rgba colour, int level) {
    if (corners.size() < 3) return;
    int x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    auto inside = [&](int x, int y) {
        const double px = x + 0.5, py = y + 0.5;
        bool in = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            // Each edge to the right of the pixel centre flips the state, so an odd count means
            // inside. Corners are whole numbers and centres end in .5, so no corner ties with a
            // centre's row and the divisor is nonzero. A square from 0 to 4 fills pixels 0 to 3.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / double(b.y - a.y) + a.x) {
                in = !in;
            }
        }
        return in;
    };
    fillWhere(x0, y0, x1, y1, inside, colour, level);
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

// Steps from each pixel to its neighbours away from and towards the light; leaving the mask there
// marks a rim. With the default light, the right edge of a block looks down-right, finds nothing
// and is shaded. The far side is tested first, so a part one pixel thick comes out shaded rather
// than lit. With shadeWidth above 1, the outermost pixel is deep and the next one shade.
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

void PixelCanvas::paintSeparated(const Mask& mask, const Material& material, Rgba seam, LightDirection light,
                                 int shadeWidth) {
    const Mask border = mask.ring();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // The seam goes just on opaque pixels, so it separates the part from the drawing
            // beneath without outlining it against an empty background.
            if (border.test(x, y) && at(x, y).opaque()) set(x, y, seam);
        }
    }
    paint(mask, material, light, shadeWidth);
}

void PixelCanvas::outline(Rgba colour) {
    // The silhouette is captured before any border pixel is drawn. Art touching the canvas border
    // gets no outline there, so leave a one-pixel margin.
    fill(opaqueMask().ring(), colour);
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

void PixelCanvas::blit(const PixelCanvas& source, int dx, int dy) {
    blitRegion(source, 0, 0, source.width_, source.height_, dx, dy);
}

void PixelCanvas::blitRegion(const PixelCanvas& source, int sx, int sy, int w, int h, int dx, int dy,
                             int scale) {
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            // Clear source pixels, and those outside the source, leave this picture unchanged. At
            // scale 3, source column 2 lands on columns dx + 6 to dx + 8.
            fillRect(dx + col * scale, dy + row * scale, scale, scale, source.at(sx + col, sy + row));
        }
    }
}

PixelCanvas PixelCanvas::scaled(int factor) const {
    PixelCanvas out(width_ * factor, height_ * factor);
    out.blitRegion(*this, 0, 0, width_, height_, 0, 0, factor);
    return out;
}

void PixelCanvas::savePng(const std::string& path) const {
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_), &cairo_surface_destroy);
    // Cairo requires a flush before its pixel memory is touched directly, and a dirty mark
    // afterwards so that it notices the new contents.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height_; ++y) {
        // Rows are found by the stride in bytes, which may be larger than width times four.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            const Rgba p = pixels_[static_cast<std::size_t>(y) * width_ + x];
            // This Cairo format stores colours multiplied by alpha. Adding 127 rounds to nearest:
            // 101 at alpha 128 becomes 51, where plain division would give 50.
            auto premultiply = [&](int c) { return static_cast<std::uint32_t>((c * p.a + 127) / 255); };
            row[x] = static_cast<std::uint32_t>(p.a) << 24 | premultiply(p.r) << 16 | premultiply(p.g) << 8 |
                     premultiply(p.b);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path + ": " + cairo_status_to_string(status));
    }
}

}  // namespace velmor::assetgen
