#pragma once

#include <map>
#include <string>
#include <vector>

#include "PixelCanvas.hpp"

namespace velmor::assetgen {

// A hand-drawn sprite: one character per pixel, mapped to colours by a legend; '.' is transparent.
class PixelGrid {
public:
    PixelGrid(std::vector<std::string> rows, std::map<char, Rgba> legend);

    int width() const { return width_; }
    int height() const { return static_cast<int>(rows_.size()); }
    Rgba at(int x, int y) const;

    void draw(PixelCanvas& canvas, int x, int y, bool mirrored = false) const;
    // Turns the grid about `pivot` (grid pixels) by `radians`, placing the pivot at `at`; nearest pixel.
    void drawRotated(PixelCanvas& canvas, Vec2 at, Vec2 pivot, double radians, bool mirrored = false) const;

private:
    std::vector<std::string> rows_;
    std::map<char, Rgba> legend_;
    int width_;
};

}  // namespace velmor::assetgen
