/*
 * Draws a run of glyphs through one kept mask. lay() decides whether the mask still fits, has
 * compose() rebuild it if not, and blends a solid colour through it onto the target. compose()
 * goes over the glyphs twice: first to find the box around their images, then to add them into the
 * mask relative to that box's corner.
 */
#include "frontend/gfx/GlyphRun.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace velmor::gfx {

namespace {

// Where Cairo rounds a glyph's position to: the nearest pixel, halves up.
int toPixelPosition(double position) {
    return static_cast<int>(std::floor(position + 0.5));
}

}  // namespace

void GlyphRun::lay(const PixelTarget& target, GlyphImages& images, std::span<const cairo_glyph_t> glyphs,
                   Point origin, std::uint64_t key, Color color, double opacity) {
    const double moveX = target.originX + origin.x;
    const double moveY = target.originY + origin.y;
    // A move by whole pixels changes no glyph's rounding relative to the others: a mask made at
    // 10.25 serves 13.25 with a shift of 3, while 13.5 may round some glyphs differently.
    if (!made_ || key != key_ || !whole(moveX - moveX_) || !whole(moveY - moveY_)) {
        compose(images, glyphs, moveX, moveY);
        key_ = key;
        moveX_ = moveX;
        moveY_ = moveY;
    }
    if (box_.empty() || !mask_.get() || solidPixel(color, opacity) == 0) return;
    const int shiftX = static_cast<int>(moveX - moveX_);
    const int shiftY = static_cast<int>(moveY - moveY_);
    // pixman writes to the surface's memory without Cairo knowing, hence the flush before and the
    // dirty mark after.
    cairo_surface_flush(target.blend.surface);
    pixman_image_composite32(PIXMAN_OP_OVER, solidColor(color, opacity), mask_.get(), target.blend.image, 0,
                             0, 0, 0, box_.left + shiftX, box_.top + shiftY, box_.right - box_.left,
                             box_.bottom - box_.top);
    cairo_surface_mark_dirty(target.blend.surface);
}

void GlyphRun::compose(GlyphImages& images, std::span<const cairo_glyph_t> glyphs, double moveX,
                       double moveY) {
    box_ = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const cairo_glyph_t& glyph : glyphs) {
        const GlyphImage& image = images.of(glyph.index);
        if (!image.coverage) continue;
        const int x = toPixelPosition(glyph.x + moveX) + image.left;
        const int y = toPixelPosition(glyph.y + moveY) + image.top;
        box_ = {std::min(box_.left, x), std::min(box_.top, y), std::max(box_.right, x + image.width),
                std::max(box_.bottom, y + image.height)};
    }
    // A run without ink counts as made and is not composed again; a failed reserve() resets this,
    // so the next lay() tries once more.
    made_ = true;
    if (box_.empty()) return;
    made_ = mask_.reserve(box_.right - box_.left, box_.bottom - box_.top);
    if (!made_) return;
    // reserve() may have kept the previous run's pixels, and ADD would build on them.
    mask_.clear(box_.right - box_.left, box_.bottom - box_.top);
    for (const cairo_glyph_t& glyph : glyphs) {
        const GlyphImage& image = images.of(glyph.index);
        if (!image.coverage) continue;
        pixman_image_composite32(PIXMAN_OP_ADD, image.coverage.get(), nullptr, mask_.get(), 0, 0, 0, 0,
                                 toPixelPosition(glyph.x + moveX) + image.left - box_.left,
                                 toPixelPosition(glyph.y + moveY) + image.top - box_.top, image.width,
                                 image.height);
    }
}

}  // namespace velmor::gfx
