/*
 * Turns rows of characters into coloured pixels through a legend and draws them upright, mirrored
 * or rotated. The constructor checks the rows once, and both drawing calls then read colours
 * through at, where dots and positions outside the grid are clear and leave the canvas untouched.
 */
#include "PixelGrid.hpp"

#include <cmath>
#include <stdexcept>

namespace velmor::assetgen {

PixelGrid::PixelGrid(std::vector<std::string> rows, std::map<char, Rgba> legend)
    : rows_(std::move(rows)),
      legend_(std::move(legend)),
      width_(rows_.empty() ? 0 : static_cast<int>(rows_[0].size())) {
    for (const std::string& row : rows_) {
        // Equal row lengths and a legend entry for each character are what let at index and look
        // up without failing later.
        if (static_cast<int>(row.size()) != width_) throw std::logic_error("ragged pixel grid row: " + row);
        for (char c : row) {
            if (c != '.' && !legend_.contains(c))
                throw std::logic_error(std::string("no colour for '") + c + "'");
        }
    }
}

Rgba PixelGrid::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height()) return CLEAR;
    const char c = rows_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    return c == '.' ? CLEAR : legend_.at(c);
}

void PixelGrid::draw(PixelCanvas& canvas, int x, int y, bool mirrored) const {
    for (int j = 0; j < height(); ++j) {
        for (int i = 0; i < width_; ++i) canvas.set(x + i, y + j, at(mirrored ? width_ - 1 - i : i, j));
    }
}

void PixelGrid::drawRotated(PixelCanvas& canvas, Vec2 at, Vec2 pivot, double radians, bool mirrored) const {
    const double reach = std::hypot(width_, height()) + 1;
    for (int y = static_cast<int>(at.y - reach); y <= static_cast<int>(at.y + reach); ++y) {
        for (int x = static_cast<int>(at.x - reach); x <= static_cast<int>(at.x + reach); ++x) {
            // Goes backwards from canvas pixel to grid cell, so rotation leaves no holes. The
            // grid's pivot lands on the given canvas position.
            const Vec2 local = (Vec2{x + 0.5, y + 0.5} - at).rotated(-radians) + pivot;
            int gx = static_cast<int>(std::floor(local.x));
            const int gy = static_cast<int>(std::floor(local.y));
            // Mirroring follows the pivot shift, so the pivot is measured in the already mirrored
            // picture.
            if (mirrored) gx = width_ - 1 - gx;
            canvas.set(x, y, this->at(gx, gy));
        }
    }
}

}  // namespace velmor::assetgen
