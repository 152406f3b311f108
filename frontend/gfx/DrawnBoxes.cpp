/*
 * Records which pixels of a target were touched as a short list of boxes, and copies just those
 * pixels between two buffers of the same layout. Areas in other coordinates pass through
 * addReach(), which rounds them outward to whole pixels and hands them to add(). The list may
 * overlap or cover more than was added, but within the target it never covers less.
 */
#include "frontend/gfx/DrawnBoxes.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velmor::gfx {

// The whole target stands alone: nothing else adds to it.
void DrawnBoxes::add(const PixelBox& box) {
    const PixelBox whole{0, 0, width_, height_};
    const PixelBox cut = box.intersected(whole);
    if (cut.empty() || wholeTarget()) return;
    if (count_ < CAPACITY && cut != whole) {
        boxes_[count_++] = cut;
        return;
    }
    // Reached when the list is full or the new box is the whole target. The union is complete
    // before slot 0 is overwritten, and the list then has room again.
    PixelBox around = cut;
    for (const PixelBox& kept : boxes()) around = around.united(kept);
    boxes_[0] = around;
    count_ = 1;
}

Rect deviceBounds(const Rect& area, const cairo_matrix_t& toDevice) {
    // All four corners are needed because a rotation can make any of them the extreme: a quarter
    // turn makes a 10 x 4 area 4 x 10.
    double xs[4] = {area.x, area.right(), area.x, area.right()};
    double ys[4] = {area.y, area.y, area.bottom(), area.bottom()};
    for (int i = 0; i < 4; ++i) cairo_matrix_transform_point(&toDevice, &xs[i], &ys[i]);
    const auto [left, right] = std::minmax_element(xs, xs + 4);
    const auto [top, bottom] = std::minmax_element(ys, ys + 4);
    return {*left, *top, *right - *left, *bottom - *top};
}

void DrawnBoxes::addReach(const Rect& area, const cairo_matrix_t& toDevice, double margin) {
    const Rect bounds = deviceBounds(area, toDevice);
    // One infinite or NaN term makes the sum non-finite, and the clamp below would let NaN through
    // to the int conversion.
    if (!std::isfinite(bounds.x + bounds.y + bounds.width + bounds.height)) {
        addWholeTarget();
        return;
    }
    // Beyond the target, and for coordinates no int holds: the whole target side.
    const auto pixel = [](double at, int limit) {
        return static_cast<int>(std::clamp(at, -1.0, static_cast<double>(limit) + 1));
    };
    add({pixel(std::floor(bounds.x - margin), width_), pixel(std::floor(bounds.y - margin), height_),
         pixel(std::ceil(bounds.right() + margin), width_),
         pixel(std::ceil(bounds.bottom() + margin), height_)});
}

// Pixels in overlapping boxes count once per box, so this can exceed the target's size.
std::size_t DrawnBoxes::area() const {
    std::size_t pixels = 0;
    for (const PixelBox& box : boxes())
        pixels +=
            static_cast<std::size_t>(box.right - box.left) * static_cast<std::size_t>(box.bottom - box.top);
    return pixels;
}

bool DrawnBoxes::wholeTarget() const {
    return count_ == 1 && boxes_[0] == PixelBox{0, 0, width_, height_};
}

void copyBoxes(const DrawnBoxes& boxes, const std::uint32_t* from, std::uint32_t* to, int strideWords) {
    for (const PixelBox& box : boxes.boxes()) copyBox(box, from, to, strideWords, boxes.width());
}

void copyBox(const PixelBox& box, const std::uint32_t* from, std::uint32_t* to, int strideWords, int width) {
    const auto stride = static_cast<std::size_t>(strideWords);
    const std::size_t start = static_cast<std::size_t>(box.top) * stride + static_cast<std::size_t>(box.left);
    const auto boxWidth = static_cast<std::size_t>(box.right - box.left);
    // Rows from side to side lie one after another: one copy.
    if (box.left == 0 && box.right == width) {
        // The last row stops at the box width, leaving the padding after it untouched: stride 8,
        // width 6 and 3 rows copy 22 words. The box needs at least one row, or the unsigned
        // subtraction wraps.
        std::memcpy(to + start, from + start,
                    (static_cast<std::size_t>(box.bottom - box.top) - 1) * stride * 4 + boxWidth * 4);
        return;
    }
    for (int row = box.top; row < box.bottom; ++row) {
        const std::size_t at = static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(box.left);
        std::memcpy(to + at, from + at, boxWidth * 4);
    }
}

}  // namespace velmor::gfx
