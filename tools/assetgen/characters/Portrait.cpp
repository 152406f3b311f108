#include "Portrait.hpp"

#include <cstdlib>

#include "Colours.hpp"

namespace velmor::assetgen::characters {

namespace c = colours;
namespace pal = palette;

Portrait::Portrait(Rgba accent) : accent_(accent), canvas_(GRID, GRID) {}

void Portrait::paint(const Mask& mask, const Material& material) {
    canvas_.paint(mask, material, {-1, -1}, 2);
}

PixelCanvas Portrait::finish() const {
    PixelCanvas figure = canvas_;
    const Mask body = figure.opaqueMask();
    for (int y = 0; y < GRID; ++y) {
        for (int x = GRID / 2; x < GRID; ++x) {
            if (body.test(x, y) && !body.test(x + 1, y)) figure.set(x, y, accent_);
        }
    }
    figure.outline(c::outline);

    PixelCanvas plate(GRID, GRID);
    plate.fillRect(0, 0, GRID, GRID, pal::NIGHT1);
    // Lower half a step lighter, joined by a dithered row pair.
    for (int y = 30; y < GRID; ++y) {
        for (int x = 0; x < GRID; ++x) {
            if (y >= 33 || (x + y) % 2 == 0) plate.set(x, y, pal::NIGHT2);
        }
    }
    // A neon tube behind the figure, its light spilling sideways.
    const auto tint = [&](std::uint8_t alpha) { return Rgba{accent_.r, accent_.g, accent_.b, alpha}; };
    for (int y = 3; y < GRID - 3; ++y) {
        for (int x = 38; x < GRID - 1; ++x) {
            const int distance = std::abs(x - 44);
            if (distance <= 1) {
                plate.set(x, y, tint(230));
            } else if (distance <= 3) {
                plate.set(x, y, tint(90));
            } else if (distance <= 5 && (x + y) % 2 == 0) {
                plate.set(x, y, tint(60));
            }
        }
    }
    plate.blit(figure, 0, 0);
    // A dark frame keeps the edge of the plate crisp at any size.
    for (int i = 0; i < GRID; ++i) {
        plate.set(i, 0, pal::NIGHT0);
        plate.set(i, GRID - 1, pal::NIGHT0);
        plate.set(0, i, pal::NIGHT0);
        plate.set(GRID - 1, i, pal::NIGHT0);
    }
    return plate.scaled(2);
}

}  // namespace velmor::assetgen::characters
