/*
 * Paints the backdrop pieces of a night scene straight onto a canvas the caller owns: sky,
 * buildings, bricks, a lit window, rain and wet ground. Each painter lays its base colour first
 * and scatters detail over it, so the order of calls decides what covers what. The random detail
 * comes from the caller's generator, which moves on with each draw; adding or removing a draw
 * therefore changes everything painted later with the same generator.
 */
#include "Scenery.hpp"

#include <algorithm>

#include "common/Palette.hpp"

namespace velmor::assetgen {

namespace pal = palette;

void paintNightSky(PixelCanvas& c, SeededRandom& rng, Rect a) {
    const Rgba bands[] = {pal::NIGHT0, pal::NIGHT1, pal::NIGHT2, pal::NIGHT3};
    const int bandCount = 4;
    c.fillRect(a.x, a.y, a.w, a.h, bands[0]);
    for (int band = 1; band < bandCount; ++band) {
        const int top = a.y + a.h * band / bandCount;
        const int fade = a.h / (bandCount * 2);
        // A dithered ramp into each band, then the band itself.
        for (int step = 0; step < 4; ++step) {
            // For a height of 80, fade is 10 and the four strips start 10, 8, 5 and 3 rows above
            // the band at levels 2, 6, 10 and 14. The extra row closes the gaps that integer
            // division would leave between strips.
            c.ditherRect(a.x, top - fade + step * fade / 4, a.w, fade / 4 + 1, bands[band], 2 + step * 4);
        }
        // Fills down to the bottom of the area, not just one band, so the next ramp is dithered
        // over this colour.
        c.fillRect(a.x, top, a.w, a.y + a.h - top, bands[band]);
    }
    // Low clouds catching the city light.
    for (int i = 0; i < a.w / 20; ++i) {
        const int cx = a.x + rng.integer(0, a.w), cy = a.y + rng.integer(a.h / 8, a.h * 3 / 4);
        const int rx = rng.integer(12, 30), ry = rng.integer(2, 5);
        // Clouds in the upper half take a dark tone and lower ones a brighter one, following the
        // bands behind them.
        const Rgba tone = cy - a.y < a.h / 2 ? pal::NIGHT1 : pal::NIGHT3;
        c.ditherEllipse(cx, cy, rx, ry, tone, 6);
        c.ditherEllipse(cx + 3, cy - 1, rx * 2 / 3, ry - 1, tone, 10);
    }
}

void paintSkyline(PixelCanvas& c, SeededRandom& rng, int x0, int x1, int baseY, const SkylineStyle& s) {
    // Starting a little left of x0 lets the first building be cut off there. On the right, x1 only
    // limits where a building may start, so the last one can run past it.
    int x = x0 - rng.integer(0, 8);
    while (x < x1) {
        const int w = rng.integer(12, 30), h = rng.integer(s.minHeight, s.maxHeight);
        const int top = baseY - h;
        c.fillRect(x, top, w, h, s.body);
        c.hline(x, x + w - 1, top, s.edge);
        if (rng.chance(30)) {  // antenna or water tank on the roof
            if (rng.chance(50)) {
                c.vline(x + w / 2, top - rng.integer(4, 10), top, s.edge);
                c.set(x + w / 2, top - 11, pal::RED);
            } else {
                c.fillRect(x + 3, top - 5, 6, 5, s.edge);
                c.vline(x + 4, top - 5, top, s.body);
            }
        }
        for (int wy = top + 3; wy < baseY - 2; wy += 4) {
            for (int wx = x + 2; wx < x + w - 2; wx += 3) {
                if (rng.chance(s.litPercent)) {
                    const int pick = rng.integer(0, 9);
                    const Rgba lit = pick < 6   ? pal::LAMP1
                                     : pick < 8 ? pal::LAMP0
                                     : pick < 9 ? pal::RAIN
                                                : pal::LAMP2;
                    c.set(wx, wy, lit);
                    // A second pixel makes some windows two rows tall; the four-row spacing still
                    // leaves dark rows between floors.
                    if (rng.chance(40)) {
                        c.set(wx, wy + 1, lit);
                    }
                }
            }
        }
        // A negative step overlaps the next building and a positive one leaves sky between them.
        // Widths start at 12, so x still moves forward.
        x += w + rng.integer(-2, 3);
    }
}

void paintBrickWall(PixelCanvas& c, SeededRandom& rng, Rect a, Rgba brick, Rgba mortar, Rgba accent) {
    c.fillRect(a.x, a.y, a.w, a.h, brick);
    for (int y = a.y; y < a.y + a.h; y += 4) {
        c.hline(a.x, a.x + a.w - 1, y, mortar);
        // Every second course shifts its joints by half of the 8-pixel brick length.
        const int offset = ((y - a.y) / 4) % 2 == 0 ? 0 : 4;
        for (int x = a.x + offset; x < a.x + a.w; x += 8) {
            // The last course may be cut short. With a height of 141 it has a single row, so the
            // joint stops there and an accent brick gets height 0.
            c.vline(x, y, std::min(y + 3, a.y + a.h - 1), mortar);
            if (rng.chance(10)) {
                c.fillRect(x + 1, y + 1, 7, std::min(3, a.y + a.h - y - 1), accent);
            }
        }
    }
}

void paintWarmWindow(PixelCanvas& c, SeededRandom& rng, Rect a) {
    c.fillRect(a.x - 1, a.y - 1, a.w + 2, a.h + 2, pal::NIGHT0);
    c.fillRect(a.x, a.y, a.w, a.h, pal::LAMP1);
    c.ditherRect(a.x, a.y, a.w, a.h / 2, pal::LAMP0, 6);
    // Subtracting the rounded start from the height makes the strip reach the bottom row: for
    // height 10 it starts at 7 and is 3 rows tall.
    c.ditherRect(a.x, a.y + a.h * 3 / 4, a.w, a.h - a.h * 3 / 4, pal::LAMP2, 4);
    // Someone's shelves and plants inside.
    for (int i = 0; i < a.w / 6; ++i) {
        const int x = a.x + rng.integer(1, a.w - 3), h = rng.integer(2, a.h / 3);
        c.fillRect(x, a.y + a.h - h, rng.integer(1, 3), h, pal::LAMP3);
    }
    // The bars come last so that they cross in front of the shelves.
    c.vline(a.x + a.w / 2, a.y, a.y + a.h - 1, pal::LAMP3);
    c.hline(a.x, a.x + a.w - 1, a.y + a.h / 3, pal::LAMP3);
}

void paintRainStreaks(PixelCanvas& c, SeededRandom& rng, Rect a, int count, Rgba colour, int slant) {
    for (int i = 0; i < count; ++i) {
        const int x = a.x + rng.integer(0, a.w - 1), y = a.y + rng.integer(0, a.h - 1),
                  len = rng.integer(3, 7);
        for (int step = 0; step < len; ++step) {
            // With slant 1, steps 0 to 3 stay in the starting column and steps 4 to 6 move one
            // pixel left. A negative slant leans the other way.
            const int px = x - (step * slant) / 4;
            if (px >= a.x && px < a.x + a.w && y + step < a.y + a.h) {
                c.set(px, y + step, colour);
            }
        }
    }
}

void paintWetGround(PixelCanvas& c, SeededRandom& rng, Rect a, Rgba base, Rgba sheen) {
    c.fillRect(a.x, a.y, a.w, a.h, base);
    for (int i = 0; i < a.w * a.h / 40; ++i) {
        c.set(a.x + rng.integer(0, a.w - 1), a.y + rng.integer(0, a.h - 1), sheen);
    }
    for (int i = 0; i < a.w / 30; ++i) {
        // The margins keep the whole ripple inside the area, as it reaches two pixels to each side
        // and one row up.
        const int x = a.x + rng.integer(3, a.w - 4), y = a.y + rng.integer(1, a.h - 2);
        c.set(x - 2, y, pal::RAIN);
        c.set(x + 2, y, pal::RAIN);
        c.set(x - 1, y - 1, pal::NIGHT4);
        c.set(x + 1, y - 1, pal::NIGHT4);
    }
}

}  // namespace velmor::assetgen
