/*
 * Computes one table of canvas columns and one of canvas rows, then copies frames by looking
 * pixels up in them. Pointer positions go through the same formula as the tables, so drawing and
 * input agree.
 */
#include "host/window/NearestScale.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velmor::host {

namespace {

// The canvas pixel under the centre of window pixel `at`: floor((at + 0.5) * canvas / window), in
// integers so that no rounding of a scale factor can shift a column.
int sourceOf(int at, int canvas, int window) {
    // Doubling removes the half: a canvas of 2 on a window of 3 gives 2/6, 6/6 and 10/6, so pixels
    // 0, 1, 1.
    const std::int64_t numerator = (2 * static_cast<std::int64_t>(at) + 1) * canvas;
    const std::int64_t denominator = 2 * static_cast<std::int64_t>(window);
    const std::int64_t quotient = numerator / denominator;
    // Division truncates towards zero, so negatives need a step down: at -1 the same sizes give
    // -2/6, which must become -1, not 0.
    return static_cast<int>(numerator % denominator < 0 ? quotient - 1 : quotient);
}

std::vector<int> sourceMap(int canvas, int window) {
    std::vector<int> map(static_cast<std::size_t>(std::max(window, 0)));
    for (int at = 0; at < window; ++at) map[static_cast<std::size_t>(at)] = sourceOf(at, canvas, window);
    return map;
}

}  // namespace

NearestScale::NearestScale(int canvasWidth, int canvasHeight, int windowWidth, int windowHeight)
    : canvasWidth_(canvasWidth),
      canvasHeight_(canvasHeight),
      columns_(sourceMap(canvasWidth, windowWidth)),
      rows_(sourceMap(canvasHeight, windowHeight)) {}

int NearestScale::canvasX(int windowX) const {
    // An empty window counts as one pixel wide, which avoids a division by zero.
    return sourceOf(windowX, canvasWidth_, std::max(windowWidth(), 1));
}

int NearestScale::canvasY(int windowY) const {
    return sourceOf(windowY, canvasHeight_, std::max(windowHeight(), 1));
}

void NearestScale::copy(const std::uint32_t* canvas, int canvasStrideBytes, std::uint32_t* target,
                        int targetStrideBytes) const {
    // Strides count bytes and may include padding, so rows are addressed through byte pointers.
    const auto* canvasBytes = reinterpret_cast<const std::uint8_t*>(canvas);
    auto* targetBytes = reinterpret_cast<std::uint8_t*>(target);
    // Unscaled rows are plain copies.
    const bool sameWidth = windowWidth() == canvasWidth_;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            canvasBytes + static_cast<std::ptrdiff_t>(rows_[row]) * canvasStrideBytes);
        auto* to = reinterpret_cast<std::uint32_t*>(targetBytes +
                                                    static_cast<std::ptrdiff_t>(row) * targetStrideBytes);
        if (sameWidth) {
            // At equal widths each column maps to itself; the height may still differ, as `rows_`
            // picks the source row.
            std::memcpy(to, from, columns_.size() * sizeof(std::uint32_t));
            continue;
        }
        for (std::size_t column = 0; column < columns_.size(); ++column) to[column] = from[columns_[column]];
    }
}

}  // namespace velmor::host
