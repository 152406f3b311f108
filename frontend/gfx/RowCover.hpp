#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "frontend/gfx/CairoFixed.hpp"

namespace velmor::gfx {

// The rows of a target that a drawing, as far as it has been followed, lays fully opaque pixels on from
// side to side.
class RowCover {
public:
    RowCover(int width, int height)
        : width_(width), height_(height), covered_(static_cast<std::size_t>((height + 63) / 64)) {}

    int width() const { return width_; }
    int height() const { return height_; }

    void reset() { std::fill(covered_.begin(), covered_.end(), 0); }
    // Opaque pixels over `box`, within the target; only the rows it spans from side to side count.
    void add(const PixelBox& box) {
        if (box.empty() || box.left > 0 || box.right < width_) return;
        for (int row = box.top; row < box.bottom;) {
            const int bit = row % 64;
            const int count = std::min(64 - bit, box.bottom - row);
            covered_[static_cast<std::size_t>(row / 64)] |= bits(count) << bit;
            row += count;
        }
    }
    bool complete() const {
        for (std::size_t word = 0; word < covered_.size(); ++word) {
            const int rows = std::min(64, height_ - static_cast<int>(word) * 64);
            if (covered_[word] != bits(rows)) return false;
        }
        return true;
    }

private:
    static std::uint64_t bits(int count) {
        return count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    }

    int width_;
    int height_;
    std::vector<std::uint64_t> covered_;  // a bit for each row
};

}  // namespace velmor::gfx
