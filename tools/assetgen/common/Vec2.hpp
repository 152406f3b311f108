/*
 * Plain 2-D vector arithmetic, interpolation and angle helpers, working in radians.
 */
#pragma once

#include <cmath>

namespace velmor::assetgen {

struct Vec2 {
    double x = 0;
    double y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
    friend Vec2 operator*(double k, Vec2 a) { return {a.x * k, a.y * k}; }

    double length() const { return std::hypot(x, y); }
    // With y growing downwards a positive turn looks clockwise: (1, 0) turned by 90 degrees
    // becomes (0, 1).
    Vec2 rotated(double radians) const {
        const double c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
};

// t is not clamped, so values outside 0 to 1 run on past a or b.
inline Vec2 lerp(Vec2 a, Vec2 b, double t) {
    return a + (b - a) * t;
}
inline double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// A unit vector at the given angle from straight down; positive angles turn towards -x.
inline Vec2 downAt(double radians) {
    // Angle 0 gives (0, 1); a quarter turn gives (-1, 0).
    return {-std::sin(radians), std::cos(radians)};
}

constexpr double PI = 3.14159265358979323846;
inline double degrees(double d) {
    return d * PI / 180.0;
}

}  // namespace velmor::assetgen
