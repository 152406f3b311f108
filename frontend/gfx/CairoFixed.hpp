#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

namespace velmor::gfx {

// Cairo's fixed-point rounding, for drawing steps done outside Cairo that must land on Cairo's pixels.

// A coordinate as Cairo keeps it: to the nearest 1/256, halves to even. Adding 1.5 * 2^44 leaves the value,
// in 1/256, in the low 32 bits of the double.
inline std::int32_t toFixed(double value) {
    constexpr double MAGIC = 26388279066624.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(value + MAGIC)));
}

// A matrix entry as Cairo hands it to pixman: to the nearest 1/65536, halves to even (1.5 * 2^36).
inline std::int32_t toPixmanFixed(double value) {
    constexpr double MAGIC = 103079215104.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(value + MAGIC)));
}

// An edge moved to a pixel boundary as Cairo moves it when it fills without antialiasing: to the nearest,
// halves down.
inline int toPixel(std::int32_t fixed) {
    return (fixed + 127) >> 8;
}

// Pixels of device space from `left` and `top` up to, not including, `right` and `bottom`.
struct PixelBox {
    int left, top, right, bottom;

    bool empty() const { return left >= right || top >= bottom; }
    bool operator==(const PixelBox&) const = default;
    PixelBox intersected(const PixelBox& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    PixelBox united(const PixelBox& other) const {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
};

// The pixels Cairo's fill of a rectangle covers without antialiasing, cut to a surface: the corner moved to
// fixed point, the sides added in fixed point as cairo_rectangle() adds them, the edges moved to pixels.
inline PixelBox filledPixels(double x, double y, double width, double height, int surfaceWidth,
                             int surfaceHeight) {
    const std::int32_t left = toFixed(x);
    const std::int32_t top = toFixed(y);
    const std::int32_t right = left + toFixed(width);
    const std::int32_t bottom = top + toFixed(height);
    return {std::max(toPixel(std::min(left, right)), 0), std::max(toPixel(std::min(top, bottom)), 0),
            std::min(toPixel(std::max(left, right)), surfaceWidth),
            std::min(toPixel(std::max(top, bottom)), surfaceHeight)};
}

}  // namespace velmor::gfx
