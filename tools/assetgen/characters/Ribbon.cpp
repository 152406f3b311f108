/*
 * Computes a waving strip of cloth as a list of points, then draws it as a chain of tapered
 * segments. The two steps meet only in that list, so a path can be adjusted before it is drawn.
 */
#include "Ribbon.hpp"

#include <cmath>

namespace velmor::assetgen::characters {

std::vector<Vec2> ribbonPath(Vec2 anchor, double angle, double length, Wave wave, double sag) {
    const Vec2 along = downAt(angle);
    const Vec2 across{-along.y, along.x};
    std::vector<Vec2> points;
    // Keeps points at most a pixel apart: length 10.4 gives 11 steps and 12 points. The length
    // must be above zero, as it is divided by.
    const int steps = static_cast<int>(std::ceil(length));
    for (int i = 0; i <= steps; ++i) {
        const double s = length * i / steps, t = s / length;
        // The factor t pins the strip at the anchor and lets it swing fully at the tip.
        const double offset = wave.amplitude * t * std::sin(2 * PI * s / wave.wavelength - wave.phase);
        points.push_back(anchor + along * s + across * offset + Vec2{0, sag * t * t});
    }
    return points;
}

void drawRibbon(PixelCanvas& canvas, const std::vector<Vec2>& path, double startRadius, double endRadius,
                const Material& material, bool frayed) {
    if (path.size() < 2) return;
    // All segments share one mask and are painted once, so no shaded edges show at the joins.
    Mask mask(canvas.width(), canvas.height());
    const double last = static_cast<double>(path.size() - 1);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const double ra = lerp(startRadius, endRadius, i / last),
                     rb = lerp(startRadius, endRadius, (i + 1) / last);
        mask.taperedCapsule(path[i], path[i + 1], ra, rb);
    }
    canvas.paint(mask, material);
    if (!frayed) return;
    // Two loose threads beyond the tip, splayed a little.
    const Vec2 tip = path.back(), direction = path.back() - path[path.size() - 2];
    const double n = direction.length();
    // Coinciding last points give no direction for the threads.
    if (n <= 0) return;
    // For a tip at (20,30) pointing straight down, the threads land on (19,32) and (21,32).
    const Vec2 step = direction * (1.0 / n), side{-step.y, step.x};
    canvas.set(static_cast<int>(std::floor(tip.x + step.x * 2 + side.x)),
               static_cast<int>(std::floor(tip.y + step.y * 2 + side.y)), material.shade);
    canvas.set(static_cast<int>(std::floor(tip.x + step.x * 2 - side.x)),
               static_cast<int>(std::floor(tip.y + step.y * 2 - side.y)), material.base);
}

}  // namespace velmor::assetgen::characters
