/*
 * Paints the alley back to front onto one canvas: the distant street, the two buildings, the
 * floor, then crates, wires and rain. Later coats cover earlier ones, so the order of calls
 * decides what stands in front. A single generator with a fixed seed is handed from step to step;
 * adding or removing a random draw in one step changes the details of those after it.
 */
#include "AlleyPicture.hpp"

#include "Lighting.hpp"
#include "PixelFont.hpp"
#include "Scenery.hpp"
#include "common/Palette.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

constexpr int WIDTH = 240, HEIGHT = 193;
// Where the walls meet the floor; the fighters stand a little in front of it, feet near y 122.
constexpr int WALL_BASE = 112;
// The opening covers columns 98 to 141; the left building ends at 97 and the right one starts at
// 142.
constexpr int GAP_LEFT = 98, GAP_RIGHT = 142;

// Far end of the alley: a slice of the lit street beyond.
void paintFarStreet(PixelCanvas& c, SeededRandom& rng) {
    paintNightSky(c, rng, {GAP_LEFT, 0, GAP_RIGHT - GAP_LEFT, 70});
    paintSkyline(c, rng, GAP_LEFT, GAP_RIGHT, 88, {30, 60, pal::NIGHT1, pal::NIGHT2, 14});
    paintSkyline(c, rng, GAP_LEFT, GAP_RIGHT, 100, {16, 34, pal::NIGHT0, pal::NIGHT1, 10});
    // A neon sign across the way and its haze.
    c.shade(120, 72, 18, 10, tinted(pal::HAIR1), 6);
    c.shade(120, 72, 18, 10, {{pal::NIGHT2, pal::HAIR1}, {pal::NIGHT3, pal::HAIR1}}, 6);
    // The dark plate goes on after the haze and before the letters, so the text stands on an even
    // ground.
    c.fillRect(109, 66, 23, 9, pal::NIGHT0);
    paintText(c, 110, 68, "BAR", pal::PINK);
    // Rows 100 to 111, closing the space down to where the alley floor begins.
    c.fillRect(GAP_LEFT, 100, GAP_RIGHT - GAP_LEFT, WALL_BASE - 100, pal::STONE1);
    c.ditherRect(GAP_LEFT, 100, GAP_RIGHT - GAP_LEFT, 3, pal::STONE3, 8);
    paintReflection(c, rng, 120, 102, 10, {pal::PINK, pal::MAGENTA, pal::HAIR1}, 3);
}

// One platform: y is the top row of its deck, x0 its first column and x1 one past its last. Lists
// of levels run from top to bottom, since the stairs lead from each entry to the next.
struct FireEscapeLevel {
    int y;
    int x0;
    int x1;
};

// Grated platforms with railings, joined by slanted stairs; the lowest ladder hangs above the ground.
void paintFireEscape(PixelCanvas& c, const std::vector<FireEscapeLevel>& levels, int ladderX) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const FireEscapeLevel& l = levels[i];
        c.fillRect(l.x0, l.y, l.x1 - l.x0, 2, pal::STEEL1);
        c.hline(l.x0, l.x1 - 1, l.y + 2, pal::NIGHT0);
        c.hline(l.x0, l.x1 - 1, l.y - 8, pal::STEEL1);  // railing
        for (int x = l.x0; x < l.x1; x += 4) {
            c.vline(x, l.y - 8, l.y - 1, pal::STONE2);
        }
        c.vline(l.x0, l.y - 8, l.y + 1, pal::STEEL1);
        c.vline(l.x1 - 1, l.y - 8, l.y + 1, pal::STEEL1);
        // Brackets into the wall.
        c.line(l.x0 + 2, l.y + 3, l.x0 + 8, l.y + 9, pal::STONE2);
        c.line(l.x1 - 3, l.y + 3, l.x1 - 9, l.y + 9, pal::STONE2);
        if (i + 1 < levels.size()) {
            const FireEscapeLevel& below = levels[i + 1];
            // Flights zigzag: even levels leave from the right end and land near the left end of
            // the next, odd ones the other way. For decks at y 30 and 70 spanning 8 to 88, the
            // flight runs from (82, 32) to (14, 70).
            const int fromX = (i % 2 == 0) ? l.x1 - 6 : l.x0 + 6;
            const int toX = (i % 2 == 0) ? below.x0 + 6 : below.x1 - 6;
            c.line(fromX, l.y + 2, toX, below.y, pal::STEEL1);
            c.line(fromX, l.y - 4, toX, below.y - 6, pal::STONE2);
            for (int step = 1; step < 8; ++step) {
                // Treads sit at eighths of the flight, the two ends left out. In that example step
                // 4 lands at x = 82 - 34 = 48 and y = 32 + 19 = 51.
                const int sx = fromX + (toX - fromX) * step / 8,
                          sy = l.y + 2 + (below.y - l.y - 2) * step / 8;
                c.hline(sx - 1, sx + 1, sy, pal::STONE3);
            }
        }
    }
    // Needs at least one level. A last deck at y 70 gives a ladder from row 72 to 96, ending well
    // above the floor at 112.
    const FireEscapeLevel& last = levels.back();
    c.vline(ladderX, last.y + 2, last.y + 26, pal::STEEL1);
    c.vline(ladderX + 5, last.y + 2, last.y + 26, pal::STEEL1);
    for (int y = last.y + 5; y < last.y + 26; y += 4) {
        c.hline(ladderX, ladderX + 5, y, pal::STONE3);
    }
}

// Two windows 16 pixels apart; in a lit pair only the left one glows, the other stays dark. Each
// pane is 11 by 15, and the sill lies at y + 16, just under the one-pixel frame.
void paintWindowPair(PixelCanvas& c, SeededRandom& rng, int x, int y, bool lit) {
    for (int i = 0; i < 2; ++i) {
        const int wx = x + i * 16;
        if (lit && i == 0) {
            paintWarmWindow(c, rng, {wx, y, 11, 15});
        } else {
            c.fillRect(wx - 1, y - 1, 13, 17, pal::NIGHT0);
            c.fillRect(wx, y, 11, 15, pal::NIGHT1);
            c.ditherRect(wx, y, 11, 5, pal::NIGHT2, 4);
            c.vline(wx + 5, y, y + 14, pal::NIGHT0);
        }
        c.hline(wx - 2, wx + 12, y + 16, pal::STONE2);
    }
}

void paintLeftBuilding(PixelCanvas& c, SeededRandom& rng) {
    paintBrickWall(c, rng, {0, 0, GAP_LEFT, WALL_BASE}, pal::NIGHT2, pal::NIGHT1, pal::NIGHT3);
    c.fillRect(GAP_LEFT - 3, 0, 3, WALL_BASE, pal::NIGHT1);  // corner shadow
    paintWindowPair(c, rng, 14, 8, false);
    paintWindowPair(c, rng, 52, 8, true);
    paintWindowPair(c, rng, 14, 48, true);
    paintWindowPair(c, rng, 52, 48, false);
    // Comes after the windows so that the ironwork crosses in front of them. A deck at y 30 has
    // its rail at 22, the last row of panes that start at 8; the deck at 70 meets the lower panes
    // the same way.
    paintFireEscape(c, {{30, 8, 88}, {70, 8, 88}}, 74);
    // Drain pipe.
    c.fillRect(4, 0, 3, WALL_BASE, pal::STONE1);
    c.vline(4, 0, WALL_BASE - 1, pal::STONE2);
    // Clamps at y 14, 44, 74 and 104, one column wider than the pipe on either side.
    for (int y = 14; y < WALL_BASE; y += 30) {
        c.hline(3, 7, y, pal::STEEL1);
    }
}

void paintRightBuilding(PixelCanvas& c, SeededRandom& rng) {
    paintBrickWall(c, rng, {GAP_RIGHT, 0, WIDTH - GAP_RIGHT, WALL_BASE}, pal::STONE0, pal::NIGHT1,
                   pal::STONE1);
    c.fillRect(GAP_RIGHT, 0, 3, WALL_BASE, pal::NIGHT1);
    paintWindowPair(c, rng, 158, 40, false);
    paintWindowPair(c, rng, 198, 40, true);
    paintFireEscape(c, {{62, 150, 236}}, 160);
    // Air conditioner dripping onto the ground.
    c.fillRect(160, 18, 18, 12, pal::STONE2);
    c.fillRect(161, 19, 16, 10, pal::STONE1);
    for (int y = 20; y < 28; y += 2) {
        c.hline(162, 168, y, pal::NIGHT1);
    }
    c.fillEllipse(173, 24, 3, 3, pal::NIGHT1);
    // Back door with a caged bulb.
    c.fillRect(196, 76, 22, WALL_BASE - 76, pal::NIGHT0);
    c.fillRect(198, 78, 18, WALL_BASE - 78, pal::NIGHT3);
    c.vline(207, 78, WALL_BASE - 1, pal::NIGHT2);
    c.fillRect(212, 94, 2, 3, pal::STEEL1);
    // The light on the door and wall is laid before the bulb, which keeps the bulb's own colours
    // unchanged.
    c.shade(206, 78, 30, 22, lift(), 8);
    c.fillRect(204, 68, 5, 4, pal::LAMP0);
    c.hline(203, 209, 67, pal::STEEL1);
    c.set(206, 69, pal::WHITE);
    // Dumpster in the corner.
    c.fillRect(220, 90, 20, WALL_BASE - 90, pal::NIGHT4);
    c.fillRect(218, 87, 22, 4, pal::NIGHT3);
    c.hline(218, 239, 87, pal::STEEL1);
    c.ditherRect(221, 94, 19, 16, pal::NIGHT3, 6);
    c.fillRect(222, WALL_BASE - 2, 3, 2, pal::NIGHT0);
    // Rubbish bags and crates.
    c.fillEllipse(214, WALL_BASE - 4, 6, 5, pal::NIGHT0);
    c.fillEllipse(214, WALL_BASE - 5, 5, 4, pal::NIGHT1);
    c.set(212, WALL_BASE - 8, pal::NIGHT3);
    c.set(213, WALL_BASE - 8, pal::NIGHT3);
}

// x is the left edge of the stack and y the row just below it. Two crates stand on the ground, and
// the third ends at y - 12, exactly on top of the first.
void paintCrates(PixelCanvas& c, int x, int y) {
    for (const Rect box :
         {Rect{x, y - 12, 16, 12}, Rect{x + 17, y - 10, 13, 10}, Rect{x + 4, y - 23, 13, 11}}) {
        c.fillRect(box.x, box.y, box.w, box.h, pal::LAMP3);
        c.fillRect(box.x + 1, box.y + 1, box.w - 2, box.h - 2, pal::HAIR1);
        c.line(box.x + 1, box.y + 1, box.x + box.w - 2, box.y + box.h - 2, pal::LAMP3);
        c.hline(box.x, box.x + box.w - 1, box.y, pal::SKIN2);
    }
}

void paintAlleyFloor(PixelCanvas& c, SeededRandom& rng) {
    paintWetGround(c, rng, {0, WALL_BASE, WIDTH, HEIGHT - WALL_BASE}, pal::STONE0, pal::STONE1);
    // Cobbles growing larger towards the viewer.
    for (int y = WALL_BASE + 3, row = 0; y < HEIGHT; y += 4 + (y - WALL_BASE) / 12, ++row) {
        c.hline(0, WIDTH - 1, y, pal::NIGHT1);
        const int step = 8 + (y - WALL_BASE) / 5;
        // Odd rows start half a stone in, so the joints do not line up: at the first courses' step
        // of 8, that is 4 pixels.
        for (int x = (row % 2) * step / 2; x < WIDTH; x += step) {
            // The joint's length grows by fourteenths while the course spacing grows by twelfths,
            // so a joint stops before the next course line.
            c.vline(x, y + 1, y + 3 + (y - WALL_BASE) / 14, pal::NIGHT1);
            c.set(x + 1, y + 1, pal::STONE1);
        }
    }
    // Drawn after the cobbles and wet ground so that the edge along the walls stays unbroken.
    c.hline(0, WIDTH - 1, WALL_BASE, pal::STONE3);
    c.hline(0, WIDTH - 1, WALL_BASE + 1, pal::STONE2);
    // Light from the far street and the door bulb, mirrored.
    c.shade(120, WALL_BASE + 20, 30, 18, lift(), 8);
    // Column 120 lies below the neon sign and 206 below the door bulb; moving either light means
    // moving its reflection too.
    paintReflection(c, rng, 120, WALL_BASE + 2, 40, {pal::PINK, pal::MAGENTA, pal::HAIR1}, 4);
    c.shade(206, WALL_BASE + 10, 26, 10, lift(), 8);
    paintReflection(c, rng, 206, WALL_BASE + 2, 30, {pal::LAMP0, pal::LAMP1, pal::LAMP2, pal::LAMP3}, 2);
    // Puddles.
    c.fillEllipse(60, 160, 28, 5, pal::NIGHT1);
    c.fillEllipse(60, 160, 26, 4, pal::NIGHT2);
    c.ditherEllipse(60, 159, 22, 2, pal::NIGHT3, 8);
    c.fillEllipse(168, 176, 22, 4, pal::NIGHT1);
    c.fillEllipse(168, 176, 20, 3, pal::NIGHT2);
}

void paintOverheadWires(PixelCanvas& c) {
    for (int x = 0; x < WIDTH; ++x) {
        const int sag1 = (x - 120) * (x - 120) / 900;
        c.set(x, 16 + sag1 / 2, pal::NIGHT0);
        const int sag2 = (x - 90) * (x - 90) / 1400;
        c.set(x, 8 + sag2 / 2, pal::NIGHT0);
    }
}

}  // namespace

PixelCanvas paintAlley() {
    PixelCanvas c(WIDTH, HEIGHT, pal::NIGHT0);
    SeededRandom rng(0xa11e7);
    paintFarStreet(c, rng);
    paintLeftBuilding(c, rng);
    paintRightBuilding(c, rng);
    paintAlleyFloor(c, rng);
    paintCrates(c, 12, WALL_BASE);
    paintOverheadWires(c);
    // Rain comes last to fall in front of everything else. The gap between the buildings gets a
    // second pass in another colour, and the floor has its own.
    paintRainStreaks(c, rng, {0, 0, WIDTH, WALL_BASE}, 60, pal::NIGHT4);
    paintRainStreaks(c, rng, {GAP_LEFT, 0, GAP_RIGHT - GAP_LEFT, WALL_BASE}, 20, pal::RAIN);
    paintRainStreaks(c, rng, {0, WALL_BASE, WIDTH, HEIGHT - WALL_BASE}, 20, pal::RAIN);
    return c;
}

}  // namespace velmor::assetgen
