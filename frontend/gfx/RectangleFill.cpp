#include "frontend/gfx/RectangleFill.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "frontend/gfx/CairoFixed.hpp"

namespace velmor::gfx {

bool RectangleFill::begin(cairo_t* cr) {
    boxes_.clear();
    target_.reset();
    cairo_matrix_t placement;
    cairo_get_matrix(cr, &placement);
    cairo_surface_t* surface = cairo_get_target(cr);
    double scaleX = 0;
    double scaleY = 0;
    cairo_surface_get_device_scale(surface, &scaleX, &scaleY);
    double offsetX = 0;
    double offsetY = 0;
    cairo_surface_get_device_offset(surface, &offsetX, &offsetY);
    if (cairo_get_antialias(cr) != CAIRO_ANTIALIAS_NONE || placement.xx != 1 || placement.yy != 1 ||
        placement.xy != 0 || placement.yx != 0 || scaleX != 1 || scaleY != 1 || offsetX != 0 ||
        offsetY != 0) {
        return false;
    }
    target_ = blendTarget(cr, 0, 0);
    if (!target_) return false;
    originX_ = placement.x0;
    originY_ = placement.y0;
    surfaceWidth_ = cairo_image_surface_get_width(surface);
    surfaceHeight_ = cairo_image_surface_get_height(surface);
    painted_.resize(static_cast<std::size_t>(surfaceWidth_) * static_cast<std::size_t>(surfaceHeight_));
    return true;
}

// The corners as Cairo's rectangle makes them: the first one moved to the surface, then moved by the sides.
void RectangleFill::add(double x, double y, double width, double height) {
    const PixelBox box =
        filledPixels(x + originX_, y + originY_, width, height, surfaceWidth_, surfaceHeight_);
    if (!box.empty()) boxes_.push_back(box);
}

void RectangleFill::paint(Color color, double opacity) {
    const std::uint32_t source = solidPixel(color, opacity);
    if (!boxes_.empty() && source != 0) {
        cairo_surface_flush(target_->surface);
        auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target_->surface));
        const int stride = cairo_image_surface_get_stride(target_->surface) / 4;
        pixman_image_t* solid = solidColor(color, opacity);
        for (const PixelBox& box : boxes_) {
            if (untouched(box)) {
                // Nothing painted there yet: pixman lays the colour over the whole box at once.
                pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, target_->image, 0, 0, 0, 0, box.left,
                                         box.top, box.right - box.left, box.bottom - box.top);
                mark(box, 1);
            } else {
                blendOver(box, source, pixels, stride);
            }
        }
        for (const PixelBox& box : boxes_) mark(box, 0);
        cairo_surface_mark_dirty(target_->surface);
    }
    boxes_.clear();
}

// pixman's OVER of a solid colour, channel by channel: the destination times the colour's transparency,
// rounded, plus the colour, saturated.
void RectangleFill::blendOver(const PixelBox& box, std::uint32_t color, std::uint32_t* pixels, int stride) {
    const std::uint32_t transparency = 255 - (color >> 24);
    const auto over = [&](std::uint32_t destination) {
        std::uint32_t result = 0;
        for (int shift : {0, 8}) {
            std::uint32_t pair = ((destination >> shift) & 0x00FF00FF) * transparency + 0x00800080;
            pair = ((pair + ((pair >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
            pair += (color >> shift) & 0x00FF00FF;
            pair |= 0x01000100 - ((pair >> 8) & 0x00FF00FF);
            result |= (pair & 0x00FF00FF) << shift;
        }
        return result;
    };
    for (int row = box.top; row < box.bottom; ++row) {
        std::uint8_t* painted = painted_.data() + static_cast<std::size_t>(row) * surfaceWidth_;
        std::uint32_t* pixel = pixels + static_cast<std::ptrdiff_t>(row) * stride;
        for (int column = box.left; column < box.right; ++column) {
            if (painted[column] != 0) continue;
            painted[column] = 1;
            pixel[column] = over(pixel[column]);
        }
    }
}

bool RectangleFill::untouched(const PixelBox& box) const {
    for (int row = box.top; row < box.bottom; ++row) {
        const std::uint8_t* painted =
            painted_.data() + static_cast<std::size_t>(row) * surfaceWidth_ + box.left;
        if (std::memchr(painted, 1, static_cast<std::size_t>(box.right - box.left)) != nullptr) return false;
    }
    return true;
}

void RectangleFill::mark(const PixelBox& box, std::uint8_t painted) {
    for (int row = box.top; row < box.bottom; ++row) {
        std::memset(painted_.data() + static_cast<std::size_t>(row) * surfaceWidth_ + box.left, painted,
                    static_cast<std::size_t>(box.right - box.left));
    }
}

}  // namespace velmor::gfx
