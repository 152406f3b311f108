/*
 * Builds the square icon from a table of hand-tuned layouts, one for each size that is painted
 * directly. A matching layout is composed on a full square plate, and only the pixels inside the
 * rounded outline are copied to the result, which leaves the corners unpainted. Larger multiples
 * of the biggest layout are enlarged from it, and other sizes are refused.
 */
#include "IconPicture.hpp"

#include <stdexcept>
#include <string>

#include "GirlFigure.hpp"
#include "Scenery.hpp"
#include "common/Palette.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

struct Glow {
    int cx;
    int cy;
    int rx;
    int ry;
};

// How one painted size lays out the plate and the part of her figure it shows.
struct IconLayout {
    int size;
    int corner;
    int rim;
    int grayStreaks;
    int lightStreaks;
    Glow glow;  // the streetlight behind her head
    Rect girl;  // the part of her figure shown
    Point at;
    int scale;
};

// The part of the figure times the scale has to reach the lower edge, or she would float. At 32,
// 29 rows from y 3 end on row 31, the last one; at 64, 30 rows doubled from y 6 run to row 65,
// just past the plate.
constexpr IconLayout PAINTED[] = {
    {32, 5, 1, 6, 2, {17, 13, 13, 11}, {3, 0, 21, 29}, {5, 3}, 1},
    {48, 7, 2, 12, 4, {26, 19, 20, 16}, {3, 0, 20, 22}, {4, 5}, 2},
    {64, 9, 2, 22, 8, {34, 26, 26, 22}, {2, 0, 23, 30}, {6, 6}, 2},
};
constexpr int LARGEST_PAINTED = 64;

// Clamps the point to the square of corner centres and measures what is left. With size 32 and
// corner 5, (2, 1) is 3 and 4 away from (5, 5), and 9 + 16 = 25 still counts as inside, while (1,
// 1) gives 32 and is outside.
bool insidePlate(const IconLayout& layout, int x, int y) {
    const int last = layout.size - 1 - layout.corner;
    const int cx = x < layout.corner ? layout.corner : x > last ? last : x;
    const int cy = y < layout.corner ? layout.corner : y > last ? last : y;
    const int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= layout.corner * layout.corner;
}

PixelCanvas paintPlate(const IconLayout& layout) {
    const int size = layout.size;
    PixelCanvas c(size, size);
    SeededRandom rng(0x1c0);
    PixelCanvas plate(size, size, pal::NIGHT0);
    paintNightSky(plate, rng, {0, 0, size, size});
    paintRainStreaks(plate, rng, {0, 0, size, size}, layout.grayStreaks, pal::NIGHT4);
    paintRainStreaks(plate, rng, {0, 0, size, size}, layout.lightStreaks, pal::RAIN);
    const Glow& glow = layout.glow;
    // The glow recolours the sky and rain already painted, so it has to come before the figure,
    // whose dark coat uses the same night colours.
    plate.shade(glow.cx, glow.cy, glow.rx, glow.ry,
                {{pal::NIGHT0, pal::NIGHT1},
                 {pal::NIGHT1, pal::NIGHT2},
                 {pal::NIGHT2, pal::NIGHT3},
                 {pal::NIGHT3, pal::NIGHT4}},
                8);
    PixelCanvas girl(GIRL_WIDTH, GIRL_HEIGHT);
    paintGirlFacing(girl, 0, 0);
    const Rect& part = layout.girl;
    plate.blitRegion(girl, part.x, part.y, part.w, part.h, layout.at.x, layout.at.y, layout.scale);
    const int r = layout.rim;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!insidePlate(layout, x, y)) {
                continue;
            }
            // A pixel belongs to the rim when a step of r in one of four directions leaves the
            // plate. Coordinates beyond the canvas count as outside, so the straight edges get
            // their rim too.
            const bool rim = !insidePlate(layout, x - r, y) || !insidePlate(layout, x + r, y) ||
                             !insidePlate(layout, x, y - r) || !insidePlate(layout, x, y + r);
            c.set(x, y, rim ? pal::RED : plate.at(x, y));
        }
    }
    return c;
}

}  // namespace

PixelCanvas paintIcon(int size) {
    for (const auto& layout : PAINTED) {
        if (layout.size == size) return paintPlate(layout);
    }
    // For 256 this paints the 64 and enlarges it by 4. A size such as 96 is no multiple of 64 and
    // ends in the exception.
    if (size > LARGEST_PAINTED && size % LARGEST_PAINTED == 0) {
        return paintIcon(LARGEST_PAINTED).scaled(size / LARGEST_PAINTED);
    }
    throw std::invalid_argument("no icon of size " + std::to_string(size));
}

}  // namespace velmor::assetgen
