/*
 * Paints the street as vertical strips over the full height, then puts the loose pieces on top:
 * drains, car, manholes, puddles, lamps and signs. The canvas is switched to vertical wrapping
 * before any drawing, so shapes that run past the bottom can carry on at the top. One generator
 * passes through the painters in call order, so an extra draw changes the random details after it.
 * Order also settles overlaps: sheen that spills off a sidewalk is covered by the road, curb or
 * facade painted later, while light from windows, lamps and signs needs its ground painted first.
 */
#include "StreetPicture.hpp"

#include "Lighting.hpp"
#include "PixelFont.hpp"
#include "common/Palette.hpp"
#include "common/PixelGrid.hpp"
#include "common/SeededRandom.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

constexpr int WIDTH = 240, HEIGHT = 507;
// Columns from left to right: roofs, facade, sidewalk, curb, road, curb, sidewalk, facade, roofs.
constexpr int LEFT_FACADE = 10, LEFT_WALK = 22, LEFT_CURB = 56, ROAD = 60, RIGHT_CURB = 180, RIGHT_WALK = 184,
              RIGHT_FACADE = 218, RIGHT_ROOF = 230;
// Vertical rhythms divide the picture height so every pattern repeats across the seam.
constexpr int SLAB = 13, DASH_PERIOD = 39, DASH_LENGTH = 20;
constexpr int CROSSING_TOP = 300, CROSSING_HEIGHT = 30;

void paintRoofs(PixelCanvas& c, SeededRandom& rng, int x0, int x1) {
    c.fillRect(x0, 0, x1 - x0, HEIGHT, pal::NIGHT1);
    // Roof blocks of differing heights, separated by dark gaps.
    int y = 0;
    while (y < HEIGHT) {
        // The last block is cut to what is left, so the strip ends exactly at HEIGHT.
        const int block = std::min(rng.integer(50, 110), HEIGHT - y);
        const Rgba top = rng.chance(50) ? pal::NIGHT2 : pal::NIGHT1;
        c.fillRect(x0, y + 2, x1 - x0, block - 2, top);
        c.hline(x0, x1 - 1, y + 2, pal::NIGHT3);
        c.hline(x0, x1 - 1, y, pal::NIGHT0);
        c.hline(x0, x1 - 1, y + 1, pal::NIGHT0);
        // An air vent or a skylight now and then.
        if (block > 30) {
            // The test above keeps this range non-empty: a block of 31 allows 8 to 15, whereas one
            // of 23 would give 8 to 7, a span of zero that integer() would divide by.
            const int vy = y + rng.integer(8, block - 16);
            const int vx = x0 + rng.integer(1, std::max(1, x1 - x0 - 7));
            c.fillRect(vx, vy, 6, 5, pal::STONE1);
            c.hline(vx, vx + 5, vy, pal::STONE2);
            c.fillRect(vx + 1, vy + 5, 6, 1, pal::NIGHT0);
        }
        y += block;
    }
}

// The wall of the buildings along the sidewalk, with doorways and warm shop windows spilling light.
void paintFacade(PixelCanvas& c, SeededRandom& rng, int x0, int x1, bool left) {
    c.fillRect(x0, 0, x1 - x0, HEIGHT, pal::NIGHT3);
    for (int y = 0; y < HEIGHT; y += 4) {
        c.hline(x0, x1 - 1, y, pal::NIGHT2);  // brick courses
    }
    const int edge = left ? x1 - 1 : x0;
    c.vline(edge, 0, HEIGHT - 1, pal::NIGHT4);
    int y = 6;
    // Starting no later than row 476 with at most 30 rows, a window or doorway ends by row 505, so
    // none is cut by the seam.
    while (y < HEIGHT - 30) {
        const int h = rng.integer(18, 30);
        if (rng.chance(55)) {
            c.fillRect(x0 + 2, y, x1 - x0 - 4, h, pal::LAMP1);
            c.ditherRect(x0 + 2, y, x1 - x0 - 4, h, pal::LAMP0, 6);
            c.fillRect(x0 + 2, y + h / 2, x1 - x0 - 4, 1, pal::LAMP3);  // window bar
            c.vline((x0 + x1) / 2, y, y + h - 1, pal::LAMP3);
            c.hline(x0 + 2, x1 - 3, y, pal::LAMP2);
            // Light falls outside the wall, 10 pixels into the sidewalk. The smaller pools move
            // back by 4 and 6 towards the window, on the left from 32 to 28 and 26, so the glow
            // gathers close to the glass.
            const int centre = left ? x1 + 10 : x0 - 10;
            c.shade(centre, y + h / 2, 16, h / 2 + 4, lift(), 8);
            c.shade(centre - (left ? 4 : -4), y + h / 2, 10, h / 2 + 1, lift(), 12);
            c.shade(centre - (left ? 6 : -6), y + h / 2, 7, h / 2 - 1, warmLight(), 4);
        } else {
            c.fillRect(x0 + 2, y, x1 - x0 - 4, h, pal::NIGHT0);  // a doorway
            c.vline(left ? x1 - 3 : x0 + 2, y, y + h - 1, pal::NIGHT2);
        }
        y += h + rng.integer(14, 34);
    }
}

void paintSidewalk(PixelCanvas& c, SeededRandom& rng, int x0, int x1) {
    c.fillRect(x0, 0, x1 - x0, HEIGHT, pal::STONE1);
    for (int y = 0; y < HEIGHT; y += SLAB) {
        c.hline(x0, x1 - 1, y, pal::STONE0);
        // Every second row of slabs shifts by 6, half a slab, so that the joints are staggered
        // like brickwork.
        const int offset = (y / SLAB) % 2 == 0 ? 0 : 6;
        for (int x = x0 + offset; x < x1; x += 12) {
            c.vline(x, y, y + SLAB - 1, pal::STONE0);
        }
        // Wet sheen on a few slabs.
        for (int x = x0 + offset + 1; x < x1 - 2; x += 12) {
            // A slab that starts near the end of the strip lets its sheen run over: on the left
            // walk x = 53 reaches 61, past the walk's end at 56. Road and curb are painted
            // afterwards and cover it, so the sidewalks must stay before them.
            if (rng.chance(20)) {
                c.ditherRect(x + 1, y + 2, 8, SLAB - 4, pal::STONE2, 4);
            }
            if (rng.chance(12)) {
                c.set(x + rng.integer(1, 9), y + rng.integer(2, 10), pal::NIGHT2);
            }
        }
    }
}

void paintCurb(PixelCanvas& c, int x, bool left) {
    c.fillRect(x, 0, 4, HEIGHT, pal::STONE2);
    c.vline(left ? x : x + 3, 0, HEIGHT - 1, pal::STONE3);
    c.vline(left ? x + 3 : x, 0, HEIGHT - 1, pal::NIGHT1);
    for (int y = 0; y < HEIGHT; y += SLAB * 3) {
        c.hline(x, x + 3, y, pal::STONE1);
    }
}

void paintRoad(PixelCanvas& c, SeededRandom& rng) {
    const int w = RIGHT_CURB - ROAD;
    c.fillRect(ROAD, 0, w, HEIGHT, pal::STONE0);
    for (int i = 0; i < 900; ++i) {
        c.set(ROAD + rng.integer(0, w - 1), rng.integer(0, HEIGHT - 1),
              rng.chance(60) ? pal::NIGHT2 : pal::STONE1);
    }
    // Gutters hold a thin stream of rain water.
    for (int side = 0; side < 2; ++side) {
        const int x = side == 0 ? ROAD : RIGHT_CURB - 3;
        c.fillRect(x, 0, 3, HEIGHT, pal::NIGHT2);
        c.vline(side == 0 ? x + 2 : x, 0, HEIGHT - 1, pal::NIGHT3);
        for (int i = 0; i < 40; ++i) {
            c.set(x + rng.integer(0, 2), rng.integer(0, HEIGHT - 1), pal::NIGHT4);
        }
    }
    // Lane marks frame the middle lane, where the girl walks.
    for (int lane : {99, 139}) {
        for (int y = 0; y < HEIGHT; y += DASH_PERIOD) {
            // Drops the dashes that would come too near the crossing or its stop lines: with these
            // numbers the one at 273, which ends at 293 and so passes 288, and the one at 312.
            if (y + DASH_LENGTH > CROSSING_TOP - 12 && y < CROSSING_TOP + CROSSING_HEIGHT + 8) {
                continue;
            }
            c.fillRect(lane, y, 2, DASH_LENGTH, pal::STONE3);
            c.ditherRect(lane, y, 2, DASH_LENGTH, pal::STONE4, 5);
            c.ditherRect(lane, y + 3, 2, 6, pal::STONE1, 3);
        }
    }
}

// Patched asphalt, cracks and the polished tracks of tyres.
void paintRoadWear(PixelCanvas& c, SeededRandom& rng) {
    // Two pairs of tracks, 20 apart within a pair, one pair in each outer lane; the middle lane
    // has none.
    for (int track : {68, 88, 150, 170}) {
        c.ditherRect(track, 0, 5, HEIGHT, pal::STONE1, 2);
        c.ditherRect(track + 1, 0, 3, HEIGHT, pal::NIGHT2, 1);
    }
    const Point patches[] = {{64, 250}, {145, 60}, {108, 440}, {150, 200}};
    for (const Point& p : patches) {
        const int w = rng.integer(14, 26), h = rng.integer(18, 40);
        c.ditherRect(p.x, p.y, w, h, pal::NIGHT2, 4);
        c.ditherRect(p.x + 1, p.y + 1, w - 2, h - 2, pal::STONE1, 2);
    }
    for (int i = 0; i < 7; ++i) {
        int x = rng.integer(ROAD + 6, RIGHT_CURB - 6), y = rng.integer(0, HEIGHT - 1);
        // A crack goes down one row per step and drifts by at most one column. It may start on any
        // row, so one begun at 500 with 20 steps ends at 519 and depends on the wrapping set in
        // paintStreet.
        for (int step = rng.integer(8, 20); step > 0; --step) {
            c.set(x, y, pal::NIGHT1);
            y += 1;
            x += rng.integer(-1, 1);
        }
    }
}

// A grey hatchback parked along the curb, seen from above, nose towards the viewer.
void paintParkedCar(PixelCanvas& c, int x, int y) {
    static const PixelGrid car(
        {
            "...oooooooooooo...",  //
            "..orrhhhhhhhhrro..",  //
            ".obbbbbbbbbbbbbbo.",  //
            "oobhbbbbbbbbbbbdoo",  //
            "oobwwwwwwwwwwwwdoo",  //
            "oohwgwwwwwwwwwwdoo",  //
            "oobwwgwwwwwwwwwdoo",  //
            ".obbwwwwwwwwwwbdo.",  //
            ".ohbbbbbbbbbbbbdo.",  //
            ".ohbhhhhhhhhhhbdo.",  //
            ".ohbhhhhhhhhhhbdo.",  //
            ".ohbhhhhghhhhhbdo.",  //
            ".ohbhhhhhhhhhhbdo.",  //
            ".ohbhhhhhhhhhhbdo.",  //
            ".ohbhhhhhhhhghbdo.",  //
            ".ohbhhhhhhhhhhbdo.",  //
            ".ohbhhhhhhhhhhbdo.",  //
            ".ohbbbbbbbbbbbbdo.",  //
            ".obbwwwwwwwwwwbdo.",  //
            "oobwwwwwwwwgwwwdoo",  //
            "oobwwwwwwwgwwwwdoo",  //
            ".ohwwwwwwgwwwwwdo.",  //
            ".obwwwwwwwwwwwwdo.",  //
            ".obbbbbbbbbbbbbdo.",  //
            ".ohbbbbbbbbbbbbdo.",  //
            "oobhbbbbbbbbbbbdoo",  //
            "oobbbbbbbgbbbbbdoo",  //
            "oobbbbbbbbbbbbbdoo",  //
            "oobbbbbbbbbbbbbdoo",  //
            ".obbbbbbbbbbbbbdo.",  //
            ".odllbbbbbbbblldo.",  //
            "..oooooooooooooo..",  //
        },
        {{'o', pal::NIGHT0},
         {'b', pal::STONE2},
         {'h', pal::STONE3},
         {'d', pal::STONE1},
         {'w', pal::NIGHT1},
         {'g', pal::STEEL1},
         {'r', pal::RED_DARK},
         {'l', pal::STEEL0}});
    // Drawn first and offset by 2 and 3, so that the car hides most of it and a strip about 2
    // pixels wide remains at the right and below.
    c.fillRect(x + 2, y + 3, 18, 31, pal::NIGHT1);  // shadow
    car.draw(c, x, y);
}

void paintCrossing(PixelCanvas& c, SeededRandom& rng) {
    const int y0 = CROSSING_TOP, h = CROSSING_HEIGHT;
    // Nine stripes, starting at 65 to 161. The condition leaves the right gutter free: the next
    // stripe, at 173, would reach 180, beyond the limit of 177.
    for (int x = ROAD + 5; x + 7 < RIGHT_CURB - 3; x += 12) {
        c.fillRect(x, y0, 7, h, pal::STONE3);
        c.ditherRect(x, y0, 7, h, pal::STONE2, 5);
        c.vline(x + 6, y0, y0 + h - 1, pal::STONE2);
        for (int i = 0; i < 14; ++i) {  // worn paint
            c.set(x + rng.integer(0, 6), y0 + rng.integer(0, h - 1), pal::STONE1);
        }
    }
    // Stop lines before and after.
    c.fillRect(ROAD + 3, y0 - 8, RIGHT_CURB - ROAD - 6, 2, pal::STONE3);
    c.fillRect(ROAD + 3, y0 + h + 6, RIGHT_CURB - ROAD - 6, 2, pal::STONE3);
    // Lowered curbs at both ends of the crossing.
    for (int x : {LEFT_CURB, RIGHT_CURB}) {
        c.fillRect(x, y0 - 2, 4, h + 4, pal::STONE1);
        c.hline(x, x + 3, y0 - 2, pal::STONE3);
        c.hline(x, x + 3, y0 + h + 1, pal::STONE3);
    }
}

void paintDrain(PixelCanvas& c, int x, int y) {
    c.fillRect(x, y, 6, 11, pal::STONE2);
    c.fillRect(x + 1, y + 1, 4, 9, pal::NIGHT0);
    for (int row = y + 2; row < y + 10; row += 2) {
        c.hline(x + 1, x + 4, row, pal::STEEL1);
    }
}

void paintManhole(PixelCanvas& c, int cx, int cy) {
    c.outlinedEllipse(cx, cy, 6, 5, pal::STONE2, pal::NIGHT1);
    for (int x = cx - 4; x <= cx + 4; x += 2) {
        c.vline(x, cy - 3, cy + 3, pal::STONE1);
    }
    c.hline(cx - 5, cx + 5, cy, pal::STONE1);
    c.set(cx - 2, cy - 4, pal::STONE3);
    c.set(cx - 3, cy - 3, pal::STONE3);
}

// A light to mirror in a puddle; x is a canvas column, not an offset from the puddle's centre.
struct Glint {
    int x;
    Rgba colour;
};

// A rain puddle mirroring the night sky and whatever light is above it.
void paintPuddle(PixelCanvas& c, SeededRandom& rng, int cx, int cy, int rx, int ry,
                 const std::vector<Glint>& glints) {
    c.outlinedEllipse(cx, cy, rx, ry, pal::NIGHT2, pal::NIGHT1);
    c.fillEllipse(cx + rx / 3, cy - 1, rx * 2 / 3, ry - 1, pal::NIGHT2);
    c.ditherEllipse(cx - 1, cy - 1, rx - 2, ry - 2, pal::NIGHT3, 6);
    for (const Glint& g : glints) {
        // Reflections stretch towards the viewer in broken streaks.
        for (int y = cy - ry + 1; y < cy + ry; ++y) {
            // About three rows in ten stay empty, and the width varies with the row: 201 is odd
            // and divisible by 3 and gives x - 1 to x + 1, while 200 gives a single pixel.
            if (rng.chance(70)) {
                c.hline(g.x - (y % 3 == 0 ? 1 : 0), g.x + (y % 2), y, g.colour);
            }
        }
    }
    for (int i = 0; i < 2; ++i) {  // ripples
        // These ranges need rx of at least 3 and ry of at least 2. The smallest puddle, 6 by 2,
        // leaves its ripples no room to move up or down, since ry - 2 is 0.
        const int rxp = cx + rng.integer(-rx + 3, rx - 3), ryp = cy + rng.integer(-ry + 2, ry - 2);
        c.set(rxp - 2, ryp, pal::RAIN);
        c.set(rxp + 2, ryp, pal::RAIN);
        c.set(rxp, ryp - 1, pal::RAIN);
        c.set(rxp, ryp + 1, pal::RAIN);
    }
}

// A street lamp on the sidewalk; from above and a little in front, its pole rises up the picture and
// its head overhangs the road.
void paintLamp(PixelCanvas& c, SeededRandom& rng, int baseX, int baseY, bool left) {
    // dir points towards the road, so one body draws the lamps of both sides: a base at 50 puts
    // the head at 62, one at 189 puts it at 177.
    const int dir = left ? 1 : -1;
    const int headX = baseX + dir * 12, headY = baseY - 30;
    // Light pool on the ground beneath the head.
    c.shade(headX, baseY + 2, 28, 15, lift(), 8);
    c.shade(headX, baseY + 2, 20, 11, lift(), 16);
    c.shade(headX, baseY + 2, 13, 7, warmLight(), 6);
    c.shade(headX, baseY + 2, 7, 4, warmLight(), 12);
    paintReflection(c, rng, headX, baseY + 4, 30, {pal::LAMP0, pal::LAMP1, pal::LAMP2, pal::LAMP3});
    // Shadow, pole, arm and head.
    c.line(baseX + 1, baseY + 1, baseX + 1 - dir * 6, baseY + 5, pal::NIGHT1);
    c.fillEllipse(baseX, baseY, 2, 1, pal::NIGHT0);
    c.fillRect(baseX - 1, headY + 2, 2, baseY - headY - 2, pal::STEEL1);
    // This edge lies on the side away from the road: column 49 for a base at 50 on the left,
    // column 189 for a base at 189 on the right.
    c.vline(baseX - (left ? 1 : 0), headY + 2, baseY - 1, pal::STONE2);
    c.line(baseX, headY + 2, baseX + dir * 4, headY, pal::STEEL1);
    c.hline(baseX + dir * 4, headX, headY, pal::STEEL1);
    // An even width of 8 has no middle column, so the right-hand lamp shifts by 1 to mirror the
    // left one: 58 to 65 around 62, but 174 to 181 around 177.
    c.fillRect(std::min(headX - 4 * dir, headX + 4 * dir) + (left ? 0 : 1), headY - 1, 8, 3, pal::STONE1);
    c.hline(headX - 3, headX + 3, headY + 2, pal::LAMP0);
    c.hline(headX - 2, headX + 2, headY + 3, pal::WHITE);
    c.ditherEllipse(headX, headY + 4, 6, 3, pal::LAMP1, 4);
}

// A blade sign hanging off the facade, its tubes spilling colour onto the wet ground.
void paintNeonSign(PixelCanvas& c, SeededRandom& rng, int x, int y, bool left, Rgba tube, Rgba deep, Rgba dim,
                   const std::string& word) {
    const int dir = left ? 1 : -1;
    const int spillX = x + dir * 18;
    // The glows lie over the sidewalk, centred 18 and 12 pixels out from the wall, and the board
    // is drawn afterwards so that they do not tint it.
    c.shade(spillX, y + 30, 28, 34, tinted(dim), 6);
    c.shade(spillX, y + 30, 20, 26, tinted(dim), 12);
    c.shade(spillX - dir * 6, y + 28, 10, 18, tinted(deep), 3);
    // Room for one letter every 7 rows plus a margin of 5: BAR gives 26, CAFE 33.
    const int w = 11, h = 5 + 7 * static_cast<int>(word.size());
    // x is the wall's edge on both sides, so the right-hand sign starts its own width before it:
    // 218 - 11 = 207.
    const int left0 = left ? x : x - w;
    c.fillRect(left0, y, w, h, pal::NIGHT0);
    c.hline(left0, left0 + w - 1, y, pal::STONE2);
    c.hline(left0 + 1, left0 + w - 2, y + h, pal::NIGHT1);
    paintVerticalText(c, left0 + 3, y + 4, word, tube);
    // Bracket to the wall.
    c.hline(left ? x - 2 : x, left ? x : x + 2, y + 2, pal::STEEL1);
    paintReflection(c, rng, left0 + w / 2 + dir * 4, y + h + 6, 34, {tube, deep, dim});
}

}  // namespace

PixelCanvas paintStreet() {
    PixelCanvas c(WIDTH, HEIGHT, pal::NIGHT0);
    c.setWrapY(true);
    SeededRandom rng(0x57ee7);

    paintRoofs(c, rng, 0, LEFT_FACADE);
    paintRoofs(c, rng, RIGHT_ROOF, WIDTH);
    paintSidewalk(c, rng, LEFT_WALK, LEFT_CURB);
    paintSidewalk(c, rng, RIGHT_WALK, RIGHT_FACADE);
    paintRoad(c, rng);
    paintRoadWear(c, rng);
    paintCrossing(c, rng);
    paintCurb(c, LEFT_CURB, true);
    paintCurb(c, RIGHT_CURB, false);
    // The facades follow sidewalks, curbs and road because their windows light the pavement beside
    // them; the fill of a sidewalk painted later would wipe that out.
    paintFacade(c, rng, LEFT_FACADE, LEFT_WALK, true);
    paintFacade(c, rng, RIGHT_FACADE, RIGHT_ROOF, false);

    for (int y : {60, 230, 410}) {
        // Column 63, right beside the left gutter; on the other side a drain covers 171 to 176 and
        // ends just before the gutter at 177.
        paintDrain(c, ROAD + 3, y);
    }
    for (int y : {150, 470}) {
        paintDrain(c, RIGHT_CURB - 9, y);
    }
    paintParkedCar(c, ROAD + 4, 14);
    paintManhole(c, 160, 120);
    paintManhole(c, 80, 420);

    paintPuddle(c, rng, 78, 200, 12, 5, {{74, pal::LAMP1}});
    paintPuddle(c, rng, 162, 40, 9, 4, {});
    paintPuddle(c, rng, 168, 372, 11, 5, {{166, pal::CYAN}});
    paintPuddle(c, rng, 40, 470, 8, 3, {{38, pal::LAMP0}});
    paintPuddle(c, rng, 200, 265, 7, 3, {});
    paintPuddle(c, rng, 112, 95, 6, 2, {});

    paintLamp(c, rng, LEFT_CURB - 6, 190, true);
    paintLamp(c, rng, RIGHT_CURB + 9, 105, false);
    paintLamp(c, rng, LEFT_CURB - 6, 458, true);
    paintLamp(c, rng, RIGHT_CURB + 9, 358, false);

    paintNeonSign(c, rng, LEFT_WALK, 96, true, pal::PINK, pal::MAGENTA, pal::HAIR1, "BAR");
    paintNeonSign(c, rng, RIGHT_FACADE, 300, false, pal::CYAN, pal::NIGHT4, pal::NIGHT3, "CAFE");
    return c;
}

}  // namespace velmor::assetgen
