/*
 * Paints the title picture from far to near: night sky, city, rooftop, the girl, then rain over
 * the lot. The city and roof share fixed horizontal lines, so the ledge, the tank's legs and the
 * girl's feet meet when those constants move together. One generator with a fixed seed runs
 * through the steps, which makes the order of random draws part of the picture.
 */
#include "CoverPicture.hpp"

#include "GirlFigure.hpp"
#include "Lighting.hpp"
#include "Scenery.hpp"
#include "common/Palette.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

constexpr int WIDTH = 240, HEIGHT = 193;
constexpr int HORIZON = 122, PARAPET = 128, ROOF = 136;
// Her feet rest on row 129, the second row of the ledge, which fills rows 128 to 135.
constexpr int GIRL_X = 176, GIRL_FEET = PARAPET + 1;

void paintCity(PixelCanvas& c, SeededRandom& rng) {
    // Haze of the streets below lighting the undersides of the clouds.
    c.shade(120, HORIZON, 150, 26, lift(), 6);
    c.shade(188, HORIZON - 8, 60, 34, lift(), 6);
    c.shade(188, HORIZON - 4, 40, 22, lift(), 8);
    paintSkyline(c, rng, 0, WIDTH, HORIZON, {18, 46, pal::NIGHT2, pal::NIGHT3, 14});
    // Downtown behind her glows the brightest.
    c.shade(190, HORIZON - 6, 46, 26, {{pal::NIGHT2, pal::NIGHT3}, {pal::NIGHT3, pal::NIGHT4}}, 8);
    c.shade(190, HORIZON, 34, 14, tinted(pal::HAIR1), 3);
    // One tall tower with a warning light.
    c.fillRect(30, 58, 16, HORIZON - 58, pal::NIGHT1);
    c.fillRect(34, 50, 8, 8, pal::NIGHT1);
    c.vline(38, 36, 50, pal::NIGHT2);
    c.set(38, 35, pal::RED);
    c.shade(38, 35, 3, 3, tinted(pal::RED_DARK), 6);
    for (int y = 62; y < HORIZON - 2; y += 5) {
        for (int x = 32; x < 44; x += 3) {
            // Every window spot uses one draw, lit or not: 4 columns by 12 rows, of which about 10
            // light up.
            if (rng.chance(22)) {
                c.set(x, y, pal::LAMP1);
            }
        }
    }
    // Follows the tower so that nearer blocks can stand in front of its foot.
    paintSkyline(c, rng, 0, WIDTH, PARAPET, {8, 24, pal::NIGHT1, pal::NIGHT2, 26});
    // Tiny neon signs on the nearer blocks.
    const struct {
        int x, y, h;
        Rgba tube, glow;
    } signs[] = {{150, 104, 9, pal::PINK, pal::HAIR1},
                 {98, 110, 7, pal::CYAN, pal::NIGHT4},
                 {64, 106, 6, pal::LIME, pal::NIGHT3},
                 {222, 100, 8, pal::ORANGE, pal::HAIR1}};
    for (const auto& s : signs) {
        c.shade(s.x + 1, s.y + s.h / 2, 6, s.h, tinted(s.glow), 8);
        c.shade(s.x + 1, s.y + s.h / 2, 6, s.h, {{pal::NIGHT1, s.glow}, {pal::NIGHT2, s.glow}}, 6);
        // The plate covers the middle of the glow, and the tube sits one row in from each end: a
        // sign at y 104 with height 9 has its tube on rows 105 to 111.
        c.fillRect(s.x, s.y, 3, s.h, pal::NIGHT0);
        c.vline(s.x + 1, s.y + 1, s.y + s.h - 2, s.tube);
    }
}

void paintRooftop(PixelCanvas& c, SeededRandom& rng) {
    c.fillRect(0, PARAPET, WIDTH, ROOF - PARAPET, pal::STONE1);
    c.hline(0, WIDTH - 1, PARAPET, pal::STONE3);
    c.hline(0, WIDTH - 1, PARAPET + 1, pal::STONE2);
    for (int x = 10; x < WIDTH; x += 22) {
        c.vline(x, PARAPET + 1, ROOF - 1, pal::STONE0);
    }
    c.hline(0, WIDTH - 1, ROOF, pal::NIGHT0);
    paintWetGround(c, rng, {0, ROOF + 1, WIDTH, HEIGHT - ROOF - 1}, pal::NIGHT2, pal::NIGHT3);
    for (int y = ROOF + 10; y < HEIGHT; y += 12) {
        c.hline(0, WIDTH - 1, y, pal::NIGHT1);
    }
    // A puddle holding the city's glow.
    c.fillEllipse(196, ROOF + 12, 30, 4, pal::NIGHT1);
    c.fillEllipse(196, ROOF + 12, 28, 3, pal::NIGHT3);
    // Reflections come after the puddle, otherwise its fill would hide them.
    paintReflection(c, rng, 176, ROOF + 10, 6, {pal::LAMP1, pal::LAMP2}, 1);
    paintReflection(c, rng, 210, ROOF + 10, 6, {pal::PINK, pal::HAIR1}, 1);
    // Her shadow on the ledge.
    c.hline(GIRL_X + 7, GIRL_X + 18, PARAPET + 2, pal::STONE0);
    // A water tank and a vent on the left of the roof.
    // A wooden water tank on steel legs: staves, hoops and a pointed roof.
    c.fillPolygon({{8, 86}, {22, 74}, {36, 86}}, pal::NIGHT1);
    c.line(22, 74, 36, 86, pal::NIGHT3);
    c.fillRect(9, 86, 27, 26, pal::NIGHT1);
    c.fillRect(30, 86, 6, 26, pal::NIGHT2);
    for (int x = 12; x < 36; x += 4) {
        c.vline(x, 87, 111, pal::NIGHT0);
    }
    // Hoops after staves, so that they cross over them.
    for (int y : {90, 100, 108}) {
        c.hline(9, 35, y, pal::STONE1);
    }
    c.hline(8, 36, 112, pal::NIGHT0);
    for (int x : {11, 21, 32}) {
        // Legs end on row 127, one above the ledge, so the tank appears to stand on it.
        c.vline(x, 113, PARAPET - 1, pal::NIGHT0);
    }
    c.line(11, 114, 32, 126, pal::NIGHT0);
    c.fillRect(52, 118, 10, 10, pal::STONE0);
    c.fillRect(50, 116, 14, 3, pal::STONE1);
}

}  // namespace

PixelCanvas paintCover() {
    PixelCanvas c(WIDTH, HEIGHT, pal::NIGHT0);
    SeededRandom rng(0xc0fe);
    paintNightSky(c, rng, {0, 0, WIDTH, HORIZON});
    paintCity(c, rng);
    paintRooftop(c, rng);
    // The figure is placed by its top row; subtracting the height and adding 1 puts its last row
    // on GIRL_FEET.
    paintGirlFromBehind(c, GIRL_X, GIRL_FEET - GIRL_HEIGHT + 1, true);
    paintRainStreaks(c, rng, {0, 0, WIDTH, HEIGHT}, 70, pal::NIGHT4);
    paintRainStreaks(c, rng, {0, 70, WIDTH, HEIGHT - 70}, 26, pal::RAIN);
    return c;
}

}  // namespace velmor::assetgen
