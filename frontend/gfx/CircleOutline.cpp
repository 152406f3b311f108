/*
 * Tests pixel centres in the ring's clipped bounding box against two squared radii and blends the
 * hits straight into the surface's memory, between the flush and the dirty mark that Cairo
 * requires around direct access.
 */
#include "frontend/gfx/CircleOutline.hpp"

#include <algorithm>
#include <cmath>

namespace velmor::gfx {

void strokeCircleOutline(const PixelTarget& target, Point centre, double radius, double width, Color color,
                         double opacity) {
    const std::uint32_t source = solidPixel(color, opacity);
    const double outer = radius + width / 2;
    if (source == 0 || radius <= 0) return;  // Cairo's circle of no radius has no outline either
    // With radius 1 and width 4 the difference is -1, whose square would leave a hole in the
    // middle; 0 gives a full disc.
    const double inner = std::max(radius - width / 2, 0.0);
    const double x = centre.x + target.originX;
    const double y = centre.y + target.originY;
    const PixelBox& clip = target.blend.clip;
    const int left = std::max(static_cast<int>(std::floor(x - outer)), clip.left);
    const int top = std::max(static_cast<int>(std::floor(y - outer)), clip.top);
    const int right = std::min(static_cast<int>(std::ceil(x + outer)), clip.right);
    const int bottom = std::min(static_cast<int>(std::ceil(y + outer)), clip.bottom);
    if (left >= right || top >= bottom) return;

    cairo_surface_flush(target.blend.surface);
    for (int row = top; row < bottom; ++row) {
        const double dy = row + 0.5 - y;
        std::uint32_t* pixels = target.pixels + static_cast<std::ptrdiff_t>(row) * target.stride;
        for (int column = left; column < right; ++column) {
            const double dx = column + 0.5 - x;
            const double distance = dx * dx + dy * dy;
            // Comparing squares saves a root: radius 2 and width 1 give 2.25 to 6.25, so offset
            // (1.5, 0.5) at 2.5 is painted and (0.5, 0.5) at 0.5 is not.
            if (distance >= inner * inner && distance < outer * outer)
                pixels[column] = solidOver(pixels[column], source);
        }
    }
    cairo_surface_mark_dirty(target.blend.surface);
}

}  // namespace velmor::gfx
