/*
 * Builds hard-edged pixel sets by scanning a bounding box around each shape and switching on the
 * pixels whose centre, at x + 0.5 and y + 0.5, lies inside. Shape calls add to what is already set
 * and return the mask itself, so they can be chained and then combined with other masks. Reads and
 * writes outside the grid are harmless, which lets shapes hang over the border and lets neighbour
 * tests run without bounds checks.
 */
#include "Mask.hpp"

#include <algorithm>
#include <cmath>

namespace velmor::assetgen {

namespace {

// Projects p onto the segment and also reports where the nearest point lies, from 0 at a to 1 at
// b, so that the caller can vary the radius along the way.
double distanceToSegment(Vec2 p, Vec2 a, Vec2 b, double* along) {
    const Vec2 ab = b - a;
    const double lengthSquared = ab.x * ab.x + ab.y * ab.y;
    // A segment of zero length has no direction to project on; t stays 0 and the distance is
    // measured to a, which turns a capsule with equal ends into a disc.
    double t = lengthSquared > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    *along = t;
    return (p - (a + ab * t)).length();
}

}  // namespace

Mask::Mask(int width, int height)
    : width_(width), height_(height), bits_(static_cast<std::size_t>(width * height), 0) {}

bool Mask::test(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[static_cast<std::size_t>(y * width_ + x)];
}

void Mask::set(int x, int y, bool on) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        bits_[static_cast<std::size_t>(y * width_ + x)] = on ? 1 : 0;
    }
}

Mask& Mask::rect(int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) set(i, j);
    }
    return *this;
}

Mask& Mask::ellipse(Vec2 centre, double rx, double ry) {
    // Radii of zero or less draw nothing, which also keeps the divisions below away from zero.
    if (rx <= 0 || ry <= 0) return *this;
    for (int y = static_cast<int>(std::floor(centre.y - ry)); y <= static_cast<int>(std::ceil(centre.y + ry));
         ++y) {
        for (int x = static_cast<int>(std::floor(centre.x - rx));
             x <= static_cast<int>(std::ceil(centre.x + rx)); ++x) {
            const double dx = (x + 0.5 - centre.x) / rx, dy = (y + 0.5 - centre.y) / ry;
            if (dx * dx + dy * dy <= 1.0) set(x, y);
        }
    }
    return *this;
}

Mask& Mask::capsule(Vec2 a, Vec2 b, double radius) {
    return taperedCapsule(a, b, radius, radius);
}

Mask& Mask::taperedCapsule(Vec2 a, Vec2 b, double ra, double rb) {
    // The larger radius pads both ends of the box, so it may be roomier than needed but cannot cut
    // off the thick end.
    const double r = std::max(ra, rb);
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - r)),
              x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - r)),
              y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            double t = 0;
            const double d = distanceToSegment({x + 0.5, y + 0.5}, a, b, &t);
            // The allowed distance is interpolated along the axis: with ra 4 and rb 2, a pixel
            // halfway along (t = 0.5) is set up to a distance of 3.
            if (d <= ra + (rb - ra) * t) set(x, y);
        }
    }
    return *this;
}

Mask& Mask::polygon(const std::vector<Vec2>& points) {
    if (points.size() < 3) return *this;
    double top = points[0].y, bottom = points[0].y;
    for (const Vec2& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::vector<double> crossings;
    for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
        const double cy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec2 a = points[i], b = points[(i + 1) % points.size()];
            // One end of each edge counts and the other does not, so a corner lying exactly on the
            // scan line is not counted twice. With edges from y 0 to 2.5 and from 2.5 to 5, the
            // line at 2.5 crosses just the second. Horizontal edges never match, so the division
            // is by a nonzero height.
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) {
                crossings.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings are taken in pairs, entering and leaving the shape, which gives the
        // even-odd rule: where outlines overlap twice, a hole appears.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            for (int x = static_cast<int>(std::floor(crossings[i]));
                 x <= static_cast<int>(std::ceil(crossings[i + 1])); ++x) {
                if (x + 0.5 >= crossings[i] && x + 0.5 < crossings[i + 1]) set(x, y);
            }
        }
    }
    return *this;
}

// Both masks must have the same width and height, because bits are paired by their flat index with
// no check. The same holds for subtract and intersect.
Mask& Mask::unite(const Mask& other) {
    for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] |= other.bits_[i];
    return *this;
}

Mask& Mask::subtract(const Mask& other) {
    // The logical not gives exactly 0 or 1, so the stored bits stay 0 or 1.
    for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] &= static_cast<std::uint8_t>(!other.bits_[i]);
    return *this;
}

Mask& Mask::intersect(const Mask& other) {
    for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] &= other.bits_[i];
    return *this;
}

// Works on a fresh mask, so pixels added to the ring do not grow it further. Where the shape
// touches the grid's border, the ring has no pixels on that side.
Mask Mask::ring() const {
    Mask out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (!test(x, y) && (test(x - 1, y) || test(x + 1, y) || test(x, y - 1) || test(x, y + 1)))
                out.set(x, y);
        }
    }
    return out;
}

}  // namespace velmor::assetgen
