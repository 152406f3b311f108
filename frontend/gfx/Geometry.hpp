#pragma once

#include <algorithm>
#include <cmath>

namespace velmor::gfx {

// Whether a coordinate lies on a pixel boundary.
inline bool whole(double value) {
    return value == std::floor(value);
}

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

// An axis-aligned rectangle; a width or height of zero or less is empty.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    bool containsRect(const Rect& other) const {
        return other.x >= x && other.y >= y && other.right() <= right() && other.bottom() <= bottom();
    }

    Rect united(const Rect& other) const {
        if (empty()) return other;
        if (other.empty()) return *this;
        const double left = std::min(x, other.x);
        const double top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
    }
    // Empty when they do not overlap.
    Rect intersected(const Rect& other) const {
        const double left = std::max(x, other.x);
        const double top = std::max(y, other.y);
        return {left, top, std::min(right(), other.right()) - left, std::min(bottom(), other.bottom()) - top};
    }
    Rect expanded(double margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }
    // The smallest rectangle on whole pixels that covers this one.
    Rect pixelAligned() const {
        const double left = std::floor(x);
        const double top = std::floor(y);
        return {left, top, std::ceil(right()) - left, std::ceil(bottom()) - top};
    }
};

}  // namespace velmor::gfx
