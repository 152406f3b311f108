#pragma once

#include <cstdint>
#include <vector>

#include "Vec2.hpp"

namespace velmor::assetgen {

// A set of pixels, built from shapes tested at pixel centres, so every edge is hard.
class Mask {
public:
    Mask(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool test(int x, int y) const;
    void set(int x, int y, bool on = true);

    Mask& rect(int x, int y, int w, int h);
    Mask& ellipse(Vec2 centre, double rx, double ry);
    Mask& capsule(Vec2 a, Vec2 b, double radius);
    // A capsule that narrows from radius ra at a to rb at b.
    Mask& taperedCapsule(Vec2 a, Vec2 b, double ra, double rb);
    Mask& polygon(const std::vector<Vec2>& points);
    Mask& unite(const Mask& other);
    Mask& subtract(const Mask& other);
    Mask& intersect(const Mask& other);
    // Pixels within one step (4-neighbourhood) of the mask, the mask excluded.
    Mask ring() const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> bits_;
};

}  // namespace velmor::assetgen
