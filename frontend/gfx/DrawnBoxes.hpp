#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include <cairo.h>

#include "frontend/gfx/CairoFixed.hpp"
#include "frontend/gfx/Geometry.hpp"

namespace velmor::gfx {

// Where drawing reached a width x height target: boxes of pixels that hold every pixel it may have changed,
// and maybe more. Exact up to CAPACITY boxes; one more turns them all into the one box around them.
// Allocates nothing.
class DrawnBoxes {
public:
    static constexpr std::size_t CAPACITY = 192;

    DrawnBoxes(int width, int height) : width_(width), height_(height) {}

    int width() const { return width_; }

    void clear() { count_ = 0; }
    // `box` cut to the target; nothing for an empty one.
    void add(const PixelBox& box);
    void addWholeTarget() { add({0, 0, width_, height_}); }
    // Every pixel that anything drawn within `area` of user space (a line when it has no width or height)
    // through `toDevice` can touch: its device bounds, widened by `margin` pixels.
    void addReach(const Rect& area, const cairo_matrix_t& toDevice, double margin);

    std::span<const PixelBox> boxes() const { return {boxes_.data(), count_}; }
    // The pixels of the boxes, counted once for each box that holds them.
    std::size_t area() const;

private:
    // Whether one box covers the target.
    bool wholeTarget() const;

    int width_;
    int height_;
    std::array<PixelBox, CAPACITY> boxes_{};
    std::size_t count_ = 0;
};

// The box around `area` of user space (a line when it has no width or height) in device space.
Rect deviceBounds(const Rect& area, const cairo_matrix_t& toDevice);

// Copies the pixels of `boxes` from one 32-bit image to another of the same size and stride.
void copyBoxes(const DrawnBoxes& boxes, const std::uint32_t* from, std::uint32_t* to, int strideWords);
// The same for one box of images `width` pixels wide.
void copyBox(const PixelBox& box, const std::uint32_t* from, std::uint32_t* to, int strideWords, int width);

}  // namespace velmor::gfx
