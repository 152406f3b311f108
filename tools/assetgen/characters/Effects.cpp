/*
 * Edits pixels directly to add finishing touches to a character frame. The functions share no
 * state and change the canvas they are given, except the mirroring one, which builds a new frame.
 * Order matters for effects that depend on pixels already drawn, so the shadow and the dissolve
 * belong after the figure.
 */
#include "Effects.hpp"

#include <algorithm>

#include "SpriteSheet.hpp"
#include "common/Palette.hpp"

namespace velmor::assetgen::characters::effects {

namespace pal = palette;

void dissolve(PixelCanvas& canvas, double amount) {
    // Rounds to sixteenths, the steps of the dither: 0.5 gives a cut of 8, while 0.02 gives 0.
    const int cut = static_cast<int>(amount * 16 + 0.5);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (ditherCovers(x, y, cut)) canvas.erase(x, y);
        }
    }
}

PixelCanvas mirrored(const PixelCanvas& frame) {
    PixelCanvas out(frame.width(), frame.height());
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) out.set(frame.width() - 1 - x, y, frame.at(x, y));
    }
    return out;
}

void clipBelow(PixelCanvas& canvas, int row) {
    canvas.eraseRect(0, row, canvas.width(), canvas.height() - row);
}

void groundShadow(PixelCanvas& canvas, double centreX, double radiusX) {
    Mask shadow(canvas.width(), canvas.height());
    shadow.ellipse({centreX, GROUND_Y - 1.0}, radiusX, 1.6);
    // Cuts the figure out of the oval so that its own pixels are not darkened; the body must
    // already be drawn.
    shadow.subtract(canvas.opaqueMask());
    canvas.fill(shadow, pal::NIGHT0.withAlpha(150));
}

void bolt(PixelCanvas& canvas, Vec2 a, Vec2 b, const std::vector<double>& kinks, Rgba core, Rgba glow) {
    const Vec2 d = b - a;
    // The lower bound keeps the division finite when a and b coincide.
    const Vec2 side = Vec2{-d.y, d.x} * (1.0 / std::max(d.length(), 0.001));
    Vec2 previous = a;
    for (std::size_t i = 0; i <= kinks.size(); ++i) {
        // Two kinks give three segments, bending at 1/3 and 2/3 of the way; the extra pass ends
        // exactly on b.
        const double t = static_cast<double>(i + 1) / static_cast<double>(kinks.size() + 1);
        const Vec2 next = i < kinks.size() ? a + d * t + side * kinks[i] : b;
        canvas.line(previous + Vec2{0, 1}, next + Vec2{0, 1}, glow);
        canvas.line(previous + Vec2{0, -1}, next + Vec2{0, -1}, glow);
        canvas.line(previous, next, core);
        previous = next;
    }
}

void dust(PixelCanvas& canvas, double centreX, double spread) {
    const int x = static_cast<int>(centreX), s = static_cast<int>(spread);
    for (const auto& [dx, dy] : {std::pair{-1, -1}, {-1, -3}, {0, -2}, {1, -1}, {1, -4}, {2, -2}}) {
        canvas.set(x - s + dx * 2, GROUND_Y + dy, dy < -2 ? pal::STONE3 : pal::STONE4);
        canvas.set(x + s - dx * 2, GROUND_Y + dy, dy < -2 ? pal::STONE3 : pal::STONE4);
    }
}

}  // namespace velmor::assetgen::characters::effects
