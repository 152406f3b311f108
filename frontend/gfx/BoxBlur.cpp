#include "frontend/gfx/BoxBlur.hpp"

#include <cstddef>

namespace velmor::gfx {

namespace {

// Blurs every row of `source` (width x height) and writes row y as column y of `target`, so two calls
// blur both ways and leave the pixels where they were.
void blurRowsTransposed(const std::uint32_t* source, int sourceStride, int width, int height, int radius,
                        std::uint32_t* target, int targetStride) {
    // Dividing by the box size as a multiply and a shift; rounding the factor up never passes 255.
    const std::uint32_t boxSize = 2 * static_cast<std::uint32_t>(radius) + 1;
    const std::uint32_t factor = ((1u << 16) + boxSize - 1) / boxSize;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = source + static_cast<std::ptrdiff_t>(y) * sourceStride;
        std::uint32_t sum[4] = {0, 0, 0, 0};
        const auto add = [&](std::uint32_t pixel) {
            sum[0] += pixel & 0xFF;
            sum[1] += (pixel >> 8) & 0xFF;
            sum[2] += (pixel >> 16) & 0xFF;
            sum[3] += pixel >> 24;
        };
        const auto remove = [&](std::uint32_t pixel) {
            sum[0] -= pixel & 0xFF;
            sum[1] -= (pixel >> 8) & 0xFF;
            sum[2] -= (pixel >> 16) & 0xFF;
            sum[3] -= pixel >> 24;
        };
        for (int x = 0; x < radius && x < width; ++x) add(row[x]);
        for (int x = 0; x < width; ++x) {
            if (x + radius < width) add(row[x + radius]);
            target[static_cast<std::ptrdiff_t>(x) * targetStride + y] =
                ((sum[0] * factor) >> 16) | (((sum[1] * factor) >> 16) << 8) |
                (((sum[2] * factor) >> 16) << 16) | (((sum[3] * factor) >> 16) << 24);
            if (x - radius >= 0) remove(row[x - radius]);
        }
    }
}

}  // namespace

void BoxBlur::apply(std::uint32_t* pixels, int strideWords, int width, int height, int radius, int passes) {
    if (width <= 0 || height <= 0 || radius <= 0) return;
    transposed_.resize(static_cast<std::size_t>(width) * height);
    for (int pass = 0; pass < passes; ++pass) {
        blurRowsTransposed(pixels, strideWords, width, height, radius, transposed_.data(), height);
        blurRowsTransposed(transposed_.data(), height, height, width, radius, pixels, strideWords);
    }
}

}  // namespace velmor::gfx
