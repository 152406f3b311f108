/*
 * Holds a picture as one array of 32-bit pixels, row by row, and offers shapes, dithering,
 * recolouring, text grids and copying on top of it. Writes end in plot or erase, which ask locate
 * for the real position, so shapes may hang over the edges and may wrap vertically when wrapY_ is
 * set. Filled shapes share one loop that combines a shape test with a 4 x 4 threshold pattern; a
 * level of 16 makes them solid. A pixel is either fully opaque or fully clear, and savePng relies
 * on that when it passes the array to cairo.
 */
#include "PixelCanvas.hpp"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace velmor::assetgen {

namespace {

constexpr std::uint32_t kOpaque = 0xff000000u;

// Holds each value from 0 to 15 once, so a level of n switches on n pixels in every 4 x 4 block,
// spread as evenly as possible.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

PixelCanvas::PixelCanvas(int width, int height, std::uint32_t fill)
    : width_(width), height_(height), argb_(static_cast<std::size_t>(width) * height, kOpaque | fill) {}

// The constructor forces full alpha on its fill colour, so the pixels have to be cleared
// afterwards.
PixelCanvas PixelCanvas::transparent(int width, int height) {
    PixelCanvas canvas(width, height, 0);
    std::fill(canvas.argb_.begin(), canvas.argb_.end(), 0u);
    return canvas;
}

// Turns y into a stored row and reports whether the pixel exists. With wrapping on and a height of
// 10, y = -1 becomes 9; the added height_ is needed because % keeps the negative sign. x is never
// wrapped. y is changed in place, so callers must index with the changed value.
bool PixelCanvas::locate(int x, int& y) const {
    if (wrapY_) {
        y = ((y % height_) + height_) % height_;
    }
    return x >= 0 && x < width_ && y >= 0 && y < height_;
}

// Level 0 lights nothing, 8 gives a checkerboard and 16 everything. The pattern is tied to canvas
// coordinates, not to the shape, so neighbouring shapes with the same level join without a visible
// break.
bool PixelCanvas::ditherOn(int x, int y, int level) {
    return kBayer[y & 3][x & 3] < level;
}

void PixelCanvas::plot(int x, int y, std::uint32_t rgb) {
    if (locate(x, y)) {
        argb_[static_cast<std::size_t>(y) * width_ + x] = kOpaque | (rgb & 0xffffffu);
    }
}

void PixelCanvas::erase(int x, int y) {
    if (locate(x, y)) {
        argb_[static_cast<std::size_t>(y) * width_ + x] = 0;
    }
}

bool PixelCanvas::isOpaque(int x, int y) const {
    return locate(x, y) && (argb_[static_cast<std::size_t>(y) * width_ + x] >> 24) != 0;
}

// Returns 0 for clear pixels and for positions outside, the same value as opaque black, so callers
// that need the difference ask isOpaque first.
std::uint32_t PixelCanvas::colourAt(int x, int y) const {
    return locate(x, y) ? argb_[static_cast<std::size_t>(y) * width_ + x] & 0xffffffu : 0;
}

// Bounds are inclusive. The shape test gets the unwrapped y, so a shape that crosses the top or
// bottom edge keeps its form, while the pattern uses the wrapped row. wrappedY is set afresh for
// each pixel because locate overwrites it.
template <typename Inside>
void PixelCanvas::fillWhere(int x0, int y0, int x1, int y1, Inside inside, std::uint32_t rgb, int level) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int wrappedY = y;
            if (inside(x, y) && locate(x, wrappedY) && ditherOn(x, wrappedY, level)) {
                plot(x, wrappedY, rgb);
            }
        }
    }
}

void PixelCanvas::fillRect(int x, int y, int w, int h, std::uint32_t rgb) {
    ditherRect(x, y, w, h, rgb, 16);
}

void PixelCanvas::eraseRect(int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            erase(col, row);
        }
    }
}

// Turns the width and height into inclusive corners; a width of 0 makes the right edge x - 1, and
// nothing is painted.
void PixelCanvas::ditherRect(int x, int y, int w, int h, std::uint32_t rgb, int level) {
    fillWhere(
        x, y, x + w - 1, y + h - 1, [](int, int) { return true; }, rgb, level);
}

void PixelCanvas::hline(int x0, int x1, int y, std::uint32_t rgb) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
        plot(x, y, rgb);
    }
}

void PixelCanvas::vline(int x, int y0, int y1, std::uint32_t rgb) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        plot(x, y, rgb);
    }
}

// Bresenham's line in whole numbers: error tracks the distance from the ideal line and decides
// whether x, y or both advance. From (0, 0) to (3, 1) it plots (0, 0), (1, 0), (2, 1) and (3, 1).
// Both ends are painted, and equal ends give one pixel.
void PixelCanvas::line(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        plot(x0, y0, rgb);
        if (x0 == x1 && y0 == y1) {
            return;
        }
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

void PixelCanvas::fillEllipse(int cx, int cy, int rx, int ry, std::uint32_t rgb) {
    ditherEllipse(cx, cy, rx, ry, rgb, 16);
}

void PixelCanvas::ditherEllipse(int cx, int cy, int rx, int ry, std::uint32_t rgb, int level) {
    if (rx <= 0 || ry <= 0) {
        return;
    }
    // The extra half pixel rounds the outline. With radius 3 the limit is 12.25, so (3, 1) at 10
    // is inside; with a limit of 9 only a single pixel would stick out on each side.
    const double rx2 = (rx + 0.5) * (rx + 0.5), ry2 = (ry + 0.5) * (ry + 0.5);
    auto inside = [&](int x, int y) {
        const double dx = x - cx, dy = y - cy;
        return dx * dx / rx2 + dy * dy / ry2 <= 1.0;
    };
    fillWhere(cx - rx, cy - ry, cx + rx, cy + ry, inside, rgb, level);
}

void PixelCanvas::shade(int cx, int cy, int rx, int ry,
                        const std::vector<std::pair<std::uint32_t, std::uint32_t>>& swaps, int level) {
    const double rx2 = (rx + 0.5) * (rx + 0.5), ry2 = (ry + 0.5) * (ry + 0.5);
    for (int y = cy - ry; y <= cy + ry; ++y) {
        for (int x = cx - rx; x <= cx + rx; ++x) {
            const double dx = x - cx, dy = y - cy;
            int wrappedY = y;
            if (dx * dx / rx2 + dy * dy / ry2 > 1.0 || !locate(x, wrappedY) ||
                !ditherOn(x, wrappedY, level) || !isOpaque(x, wrappedY)) {
                continue;
            }
            // Read once before the search, so a table that maps A to B and B to C moves a pixel
            // one step only. If a colour is listed twice, the first pair wins.
            const std::uint32_t colour = colourAt(x, wrappedY);
            for (const auto& [from, to] : swaps) {
                if (from == colour) {
                    plot(x, wrappedY, to);
                    break;
                }
            }
        }
    }
}

void PixelCanvas::fillPolygon(const std::vector<Point>& corners, std::uint32_t rgb) {
    ditherPolygon(corners, rgb, 16);
}

void PixelCanvas::ditherPolygon(const std::vector<Point>& corners, std::uint32_t rgb, int level) {
    if (corners.size() < 3) {
        return;
    }
    int x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Even-odd rule at pixel centres, with the corners at pixel corners.
    auto inside = [&](int x, int y) {
        const double px = x + 0.5, py = y + 0.5;
        bool in = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            // Counts the edges that cross the pixel's row to the right of its centre; an odd
            // number means inside. A horizontal edge fails the first test, so the division never
            // sees zero. A square from (0, 0) to (4, 4) fills columns and rows 0 to 3.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / double(b.y - a.y) + a.x) {
                in = !in;
            }
        }
        return in;
    };
    fillWhere(x0, y0, x1, y1, inside, rgb, level);
}

// Dots and spaces leave the canvas as it is. An unknown letter throws, by which time the cells
// before it are already painted.
void PixelCanvas::drawGrid(int x, int y, const std::vector<std::string>& rows, const GridKey& key,
                           bool mirror) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string& cells = rows[row];
        for (std::size_t col = 0; col < cells.size(); ++col) {
            if (cells[col] == '.' || cells[col] == ' ') {
                continue;
            }
            auto found = std::find_if(key.begin(), key.end(),
                                      [&](const GridColour& c) { return c.key == cells[col]; });
            if (found == key.end()) {
                throw std::logic_error(std::string("pixel grid uses an unknown colour key: ") + cells[col]);
            }
            // Mirrors each row within its own length, so rows of unequal length would no longer
            // line up on the left.
            const int column = mirror ? static_cast<int>(cells.size() - 1 - col) : static_cast<int>(col);
            plot(x + column, y + static_cast<int>(row), found->rgb);
        }
    }
}

// Clear source pixels and positions outside the source are skipped, so the target shows through
// there. Each copied pixel becomes a square of scale x scale, and the steps between target
// positions grow by the same factor.
void PixelCanvas::blitRegion(const PixelCanvas& source, int sx, int sy, int w, int h, int dx, int dy,
                             int scale) {
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            if (source.isOpaque(sx + col, sy + row)) {
                fillRect(dx + col * scale, dy + row * scale, scale, scale,
                         source.colourAt(sx + col, sy + row));
            }
        }
    }
}

void PixelCanvas::savePng(const std::string& path) const {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    // Cairo wants a flush before its pixels are touched directly and a mark_dirty afterwards, so
    // that it does not work from outdated contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height_; ++y) {
        // The stride is in bytes and may exceed 4 * width_, so each row is located through it and
        // the array cannot be copied in one piece.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            // Every pixel is fully opaque or fully clear, so straight and premultiplied alpha agree.
            const std::uint32_t pixel = argb_[static_cast<std::size_t>(y) * width_ + x];
            row[x] = (pixel >> 24) != 0 ? pixel : 0u;
        }
    }
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    // Released before the status is checked, so the surface is freed even when the exception is
    // thrown.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path + ": " + cairo_status_to_string(status));
    }
}

}  // namespace velmor::assetgen
