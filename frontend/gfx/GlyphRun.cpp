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
    if (!made_ || key != key_ || !whole(moveX - moveX_) || !whole(moveY - moveY_)) {
        compose(images, glyphs, moveX, moveY);
        key_ = key;
        moveX_ = moveX;
        moveY_ = moveY;
    }
    if (box_.empty() || !mask_ || solidPixel(color, opacity) == 0) return;
    const int shiftX = static_cast<int>(moveX - moveX_);
    const int shiftY = static_cast<int>(moveY - moveY_);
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
    made_ = true;
    if (box_.empty()) return;
    reserve(box_.right - box_.left, box_.bottom - box_.top);
    made_ = mask_ != nullptr;
    if (!made_) return;
    for (int row = 0; row < box_.bottom - box_.top; ++row) {
        std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(row) * stride_, box_.right - box_.left,
                    std::uint8_t{0});
    }
    for (const cairo_glyph_t& glyph : glyphs) {
        const GlyphImage& image = images.of(glyph.index);
        if (!image.coverage) continue;
        pixman_image_composite32(PIXMAN_OP_ADD, image.coverage.get(), nullptr, mask_.get(), 0, 0, 0, 0,
                                 toPixelPosition(glyph.x + moveX) + image.left - box_.left,
                                 toPixelPosition(glyph.y + moveY) + image.top - box_.top, image.width,
                                 image.height);
    }
}

// The mask only grows, so that runs of new lengths (a typewriter's) reuse it.
void GlyphRun::reserve(int width, int height) {
    if (mask_ && width <= width_ && height <= height_) return;
    width_ = std::max(width, width_);
    height_ = std::max(height, height_);
    stride_ = (width_ + 3) & ~3;
    pixels_.assign(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_), 0);
    mask_.reset(pixman_image_create_bits(PIXMAN_a8, width_, height_,
                                         reinterpret_cast<std::uint32_t*>(pixels_.data()), stride_));
}

}  // namespace velmor::gfx
