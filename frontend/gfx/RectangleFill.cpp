#include "frontend/gfx/RectangleFill.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "frontend/gfx/CairoFixed.hpp"

namespace velmor::gfx {

namespace {

// Boxes smaller than this are blended here pixel by pixel (a raindrop is a few): setting up one pixman
// composite, and looking whether the box is untouched, costs more than blending them.
constexpr int PIXMAN_LEAST_PIXELS = 64;

int pixelsIn(const PixelBox& box) {
    return (box.right - box.left) * (box.bottom - box.top);
}

}  // namespace

bool RectangleFill::begin(cairo_t* cr) {
    boxes_.clear();
    target_ = pixelTarget(cr);
    if (!target_) return false;
    painted_.resize(static_cast<std::size_t>(target_->width) * static_cast<std::size_t>(target_->height));
    return true;
}

// The corners as Cairo's rectangle makes them: the first one moved to the surface, then moved by the sides.
void RectangleFill::add(double x, double y, double width, double height) {
    const PixelBox box = filledPixels(x + target_->originX, y + target_->originY, width, height,
                                      target_->width, target_->height)
                             .intersected(target_->blend.clip);
    if (!box.empty()) boxes_.push_back(box);
}

void RectangleFill::paint(Color color, double opacity) {
    const std::uint32_t source = solidPixel(color, opacity);
    if (!boxes_.empty() && source != 0) {
        cairo_surface_t* surface = target_->blend.surface;
        cairo_surface_flush(surface);
        pixman_image_t* solid = solidColor(color, opacity);
        for (const PixelBox& box : boxes_) {
            if (pixelsIn(box) >= PIXMAN_LEAST_PIXELS && untouched(box)) {
                // Nothing painted there yet: pixman lays the colour over the whole box at once.
                pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, target_->blend.image, 0, 0, 0, 0,
                                         box.left, box.top, box.right - box.left, box.bottom - box.top);
                mark(box, 1);
            } else {
                blendOver(box, source);
            }
        }
        for (const PixelBox& box : boxes_) mark(box, 0);
        cairo_surface_mark_dirty(surface);
    }
    boxes_.clear();
}

// Pixel by pixel, skipping those already painted.
void RectangleFill::blendOver(const PixelBox& box, std::uint32_t color) {
    for (int row = box.top; row < box.bottom; ++row) {
        std::uint8_t* painted = painted_.data() + static_cast<std::size_t>(row) * target_->width;
        std::uint32_t* pixel = target_->pixels + static_cast<std::ptrdiff_t>(row) * target_->stride;
        for (int column = box.left; column < box.right; ++column) {
            if (painted[column] != 0) continue;
            painted[column] = 1;
            pixel[column] = solidOver(pixel[column], color);
        }
    }
}

bool RectangleFill::untouched(const PixelBox& box) const {
    for (int row = box.top; row < box.bottom; ++row) {
        const std::uint8_t* painted =
            painted_.data() + static_cast<std::size_t>(row) * target_->width + box.left;
        if (std::memchr(painted, 1, static_cast<std::size_t>(box.right - box.left)) != nullptr) return false;
    }
    return true;
}

void RectangleFill::mark(const PixelBox& box, std::uint8_t painted) {
    for (int row = box.top; row < box.bottom; ++row) {
        std::memset(painted_.data() + static_cast<std::size_t>(row) * target_->width + box.left, painted,
                    static_cast<std::size_t>(box.right - box.left));
    }
}

}  // namespace velmor::gfx
