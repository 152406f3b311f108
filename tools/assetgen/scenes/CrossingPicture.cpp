/*
 * Builds a rainy street crossing in layers: sky and skyline, the block across the road, its hotel
 * sign, the wet road with stripes and reflections, the traffic light, then rain. The reflections
 * use fixed columns chosen to match the lights above, so sign, shops and signal cannot move
 * without them. The random generator is seeded with a constant and shared by the steps, so their
 * order affects the result.
 */
#include "CrossingPicture.hpp"

#include "Lighting.hpp"
#include "PixelFont.hpp"
#include "Scenery.hpp"
#include "common/Palette.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

constexpr int WIDTH = 240, HEIGHT = 193;
// The far pavement fills rows 98 to 107, and the road starts below it.
constexpr int FAR_WALK = 98, ROAD = 108;

void paintBlockAcross(PixelCanvas& c, SeededRandom& rng) {
    // Main building with two storeys of windows and shops at the street.
    c.fillRect(0, 56, WIDTH, FAR_WALK - 56, pal::NIGHT2);
    c.fillRect(110, 24, 112, FAR_WALK - 24, pal::NIGHT1);
    c.hline(110, 221, 24, pal::NIGHT3);
    for (int y = 60; y < 78; y += 9) {
        for (int x = 4; x < WIDTH; x += 12) {
            const bool tower = x >= 110 && x < 222;
            // Outside the tall building, columns beyond 96 stay blank, which leaves windows at x 4
            // to 88 and 112 to 220. Skipped columns use no random draw, and a lit window uses a
            // second one for its colour, so changing the layout shifts later random details.
            if (!tower && x > 96) {
                continue;
            }
            if (rng.chance(35)) {
                c.fillRect(x, y, 6, 6, rng.chance(70) ? pal::LAMP1 : pal::RAIN);
                c.hline(x, x + 5, y + 3, pal::LAMP3);
            } else {
                c.fillRect(x, y, 6, 6, pal::NIGHT0);
            }
        }
    }
    // Shop fronts at street level.
    for (int x = 4; x < WIDTH - 20; x += 46) {
        c.fillRect(x, 82, 34, 16, pal::NIGHT0);
        // Shops stand 46 apart, so x % 92 == 4 picks every other one: 4, 96 and 188 are warm, 50
        // and 142 cool.
        c.fillRect(x + 1, 83, 32, 15, x % 92 == 4 ? pal::LAMP1 : pal::RAIN_LIGHT);
        c.ditherRect(x + 1, 89, 32, 9, x % 92 == 4 ? pal::LAMP2 : pal::RAIN, 8);
        c.fillRect(x - 2, 80, 38, 3, x % 92 == 4 ? pal::RED_DARK : pal::NIGHT4);
    }
    c.fillRect(0, FAR_WALK, WIDTH, ROAD - FAR_WALK, pal::STONE2);
    c.hline(0, WIDTH - 1, FAR_WALK, pal::STONE3);
    c.fillRect(0, ROAD - 2, WIDTH, 2, pal::STONE3);
    c.hline(0, WIDTH - 1, ROAD, pal::NIGHT0);
}

// The sign over the crossing: one letter has died and the next one sputters.
void paintHotelSign(PixelCanvas& c) {
    const int x = 118, y = 30, scale = 3;
    const int w = textWidth("HOTEL", scale) + 10, h = 5 * scale + 10;
    // The glows go on first; the plate then covers their middle, leaving light only around the
    // sign.
    c.shade(x + w / 2, y + h / 2, w / 2 + 18, h / 2 + 16, tinted(pal::HAIR1), 4);
    c.shade(x + w / 2, y + h / 2, w / 2 + 8, h / 2 + 8, tinted(pal::HAIR1), 10);
    c.shade(x + w / 2, y + h / 2, w / 2 + 18, h / 2 + 16,
            {{pal::NIGHT2, pal::HAIR1}, {pal::NIGHT1, pal::HAIR0}}, 6);
    c.fillRect(x, y, w, h, pal::NIGHT0);
    c.hline(x, x + w - 1, y, pal::STONE2);
    c.hline(x, x + w - 1, y + h - 1, pal::NIGHT1);
    paintText(c, x + 5, y + 5, "HO", pal::PINK, scale);
    // The word is drawn in pieces so letters can differ in colour, with offsets of 6 units per
    // letter: T starts at 118 + 5 + 36 = 159 and E at 177. The offsets have to agree with the
    // font's spacing.
    paintText(c, x + 5 + 12 * scale, y + 5, "T", pal::NIGHT4, scale);
    paintText(c, x + 5 + 18 * scale, y + 5, "E", pal::MAGENTA, scale);
    paintText(c, x + 5 + 24 * scale, y + 5, "L", pal::PINK, scale);
    for (const Point& spark : {Point{x + 60, y + 3}, Point{x + 63, y + 1}, Point{x + 57, y - 1}}) {
        c.set(spark.x, spark.y, pal::LAMP0);
    }
    // Struts up to the roof.
    c.vline(x + 8, y - 6, y, pal::STEEL1);
    c.vline(x + w - 9, y - 6, y, pal::STEEL1);
}

void paintTrafficLight(PixelCanvas& c, int x) {
    // The pole ends on row 121, beyond the road's edge at 108, so it must be painted after the
    // road or its foot would vanish.
    c.fillRect(x, 40, 3, ROAD + 14 - 40, pal::STONE1);
    c.vline(x, 40, ROAD + 13, pal::STONE2);
    c.fillRect(x - 4, 32, 11, 27, pal::NIGHT0);
    c.fillRect(x - 3, 33, 9, 25, pal::NIGHT1);
    c.fillEllipse(x + 1, 38, 2, 2, pal::RED);
    c.set(x, 37, pal::WHITE);
    c.fillEllipse(x + 1, 45, 2, 2, pal::NIGHT2);
    c.fillEllipse(x + 1, 52, 2, 2, pal::NIGHT2);
    c.shade(x + 1, 38, 10, 9, tinted(pal::HAIR0), 6);
    // The walking sign, red man standing.
    c.fillRect(x + 4, 66, 9, 11, pal::NIGHT0);
    c.fillRect(x + 7, 68, 3, 2, pal::RED);
    c.fillRect(x + 6, 70, 5, 4, pal::RED);
    c.vline(x + 7, 74, 75, pal::RED);
    c.vline(x + 9, 74, 75, pal::RED);
}

void paintRoad(PixelCanvas& c, SeededRandom& rng) {
    paintWetGround(c, rng, {0, ROAD + 1, WIDTH, HEIGHT - ROAD - 1}, pal::STONE0, pal::NIGHT2);
    // Zebra stripes in perspective, wider and thicker towards the viewer.
    int y = ROAD + 3;
    // Bands and gaps thicken towards the viewer: they start at y 111, 116, 124, 135, 149, 166 and
    // 186. The last is 14 thick and runs past the bottom edge at 193.
    for (int band = 0; y < HEIGHT; ++band) {
        const int thick = 2 + band * 2;
        const int gap = 3 + band;
        // Widens the stripes in proportion to depth: at y 111 the spread is 90 / 85 = 1, at y 186
        // it is 27. Top and bottom are computed separately, so the sides slant.
        const int spreadTop = (y - ROAD) * 30 / (HEIGHT - ROAD);
        const int spreadBottom = (y + thick - ROAD) * 30 / (HEIGHT - ROAD);
        c.fillPolygon({{76 - spreadTop, y},
                       {164 + spreadTop, y},
                       {164 + spreadBottom, y + thick},
                       {76 - spreadBottom, y + thick}},
                      pal::STONE3);
        // Must repeat the outline of the fill above, or the worn texture would spill onto the
        // road.
        c.ditherPolygon({{76 - spreadTop, y},
                         {164 + spreadTop, y},
                         {164 + spreadBottom, y + thick},
                         {76 - spreadBottom, y + thick}},
                        pal::STONE2, 5);
        y += thick + gap;
    }
    // Lane dashes to either side.
    for (int x = 0; x < WIDTH; x += 24) {
        // 44 and 196 are the widest reach of the stripes, 76 - 32 and 164 + 32. Dashes remain at x
        // 0, 24 and 216.
        if (x + 12 < 44 || x > 196) {
            c.fillRect(x, 140, 12, 2, pal::STONE2);
        }
    }
    // Everything bright above is mirrored in the water.
    const std::vector<Rgba> pink = {pal::PINK, pal::MAGENTA, pal::HAIR1};
    for (int x : {128, 140, 170, 180}) {
        paintReflection(c, rng, x, ROAD + 2, 46, pink, 2);
    }
    paintReflection(c, rng, 21, ROAD + 2, 30, {pal::RED, pal::RED_DARK}, 1);
    // Warm reflections lie under the warm shops at 4 and 188, and the cool one under the shop at
    // 50.
    paintReflection(c, rng, 20, ROAD + 2, 24, {pal::LAMP1, pal::LAMP2, pal::LAMP3}, 3);
    paintReflection(c, rng, 66, ROAD + 2, 24, {pal::RAIN_LIGHT, pal::RAIN, pal::NIGHT4}, 3);
    paintReflection(c, rng, 204, ROAD + 2, 24, {pal::LAMP1, pal::LAMP2, pal::LAMP3}, 3);
    c.fillEllipse(206, 170, 20, 4, pal::NIGHT1);
    c.fillEllipse(206, 170, 18, 3, pal::NIGHT2);
    c.hline(200, 212, 169, pal::PINK);
}

}  // namespace

PixelCanvas paintCrossing() {
    PixelCanvas c(WIDTH, HEIGHT, pal::NIGHT0);
    SeededRandom rng(0xc7055);
    paintNightSky(c, rng, {0, 0, WIDTH, 60});
    paintSkyline(c, rng, 0, WIDTH, 60, {14, 40, pal::NIGHT1, pal::NIGHT2, 18});
    // The block's top row is 56, overlapping the 60-row sky so that no bare strip shows between
    // them.
    paintBlockAcross(c, rng);
    paintHotelSign(c);
    paintRoad(c, rng);
    paintTrafficLight(c, 22);
    paintRainStreaks(c, rng, {0, 0, WIDTH, ROAD}, 60, pal::NIGHT4);
    paintRainStreaks(c, rng, {0, 28, WIDTH, HEIGHT - 28}, 30, pal::RAIN);
    return c;
}

}  // namespace velmor::assetgen
