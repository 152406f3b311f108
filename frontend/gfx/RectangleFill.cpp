#include "frontend/gfx/RectangleFill.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace velmor::gfx {

namespace {

// As Cairo rounds a coordinate to its fixed point: to the nearest 1/256, halves to even. Adding 1.5 * 2^44
// leaves the value, in 1/256, in the low 32 bits of the double.
std::int32_t toFixed(double value) {
    constexpr double MAGIC = 26388279066624.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(value + MAGIC)));
}

// As Cairo moves an edge to a pixel boundary when it fills without antialiasing: to the nearest, halves down.
int toPixel(std::int32_t fixed) {
    return (fixed + 127) >> 8;
}

}  // namespace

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
    return true;
}

// The corners as Cairo's rectangle makes them: the first one moved to the surface, then moved by the sides.
void RectangleFill::add(double x, double y, double width, double height) {
    const std::int32_t left = toFixed(x + originX_);
    const std::int32_t top = toFixed(y + originY_);
    const Box box{toPixel(left), toPixel(top), toPixel(left + toFixed(width)),
                  toPixel(top + toFixed(height))};
    if (box.left < box.right && box.top < box.bottom) boxes_.push_back(box);
}

void RectangleFill::paint(Color color, double opacity) {
    if (boxes_.empty()) return;
    Box area = boxes_.front();
    for (const Box& box : boxes_) {
        area = {std::min(area.left, box.left), std::min(area.top, box.top), std::max(area.right, box.right),
                std::max(area.bottom, box.bottom)};
    }
    area = {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, surfaceWidth_),
            std::min(area.bottom, surfaceHeight_)};
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        if (width > maskWidth_ || height > maskHeight_) {
            maskWidth_ = std::max(width, maskWidth_);
            maskHeight_ = std::max(height, maskHeight_);
            maskStride_ = (maskWidth_ + 3) & ~3;
            pixels_.resize(static_cast<std::size_t>(maskStride_) * static_cast<std::size_t>(maskHeight_));
            mask_.reset(pixman_image_create_bits(PIXMAN_a8, maskWidth_, maskHeight_,
                                                 reinterpret_cast<std::uint32_t*>(pixels_.data()),
                                                 maskStride_));
        }
        // Overlapping rectangles cover their pixels once, as the non-zero rule merges them.
        for (int row = 0; row < height; ++row)
            std::memset(pixels_.data() + static_cast<std::size_t>(row) * maskStride_, 0, width);
        for (const Box& box : boxes_) {
            const int left = std::max(box.left, area.left) - area.left;
            const int right = std::min(box.right, area.right) - area.left;
            for (int row = std::max(box.top, area.top); row < std::min(box.bottom, area.bottom); ++row) {
                if (left < right)
                    std::memset(
                        pixels_.data() + static_cast<std::size_t>(row - area.top) * maskStride_ + left, 0xFF,
                        static_cast<std::size_t>(right - left));
            }
        }
        target_->x = area.left;
        target_->y = area.top;
        blendOver(*target_, solidColor(color, opacity), 0, 0, mask_.get(), width, height);
    }
    boxes_.clear();
}

}  // namespace velmor::gfx
