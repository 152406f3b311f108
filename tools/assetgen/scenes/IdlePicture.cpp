/*
 * Paints one fixed night scene from back to front: wall, shop, awning, street furniture, pavement,
 * the girl and finally the rain. Later layers cover earlier ones, so the order of the calls in
 * paintIdleScene is part of the picture. One generator with a fixed seed is handed through the
 * wall, window, pavement and rain steps, so an extra random draw in one of them alters the random
 * details of the steps that follow. The shared constants tie the parts together: the awning edge
 * places the drips, and the pavement line places the shop front and the girl.
 */
#include "IdlePicture.hpp"

#include "GirlFigure.hpp"
#include "Lighting.hpp"
#include "PixelFont.hpp"
#include "Scenery.hpp"
#include "common/Palette.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

constexpr int WIDTH = 240, HEIGHT = 193;
constexpr int AWNING_TOP = 54, AWNING_BOTTOM = 70, AWNING_LEFT = 42, AWNING_RIGHT = 202;
constexpr int PAVEMENT = 150, CURB = 172;
// Her top is 150 - 46 + 2 = 106, so her last row falls on 151 and the shoes stand just inside the
// pavement instead of balancing on its edge.
constexpr int GIRL_X = 104, GIRL_TOP = PAVEMENT - GIRL_HEIGHT + 2;

// The machine is 62 tall, so its caller passes y 88 to set the base exactly on the pavement line
// at 150.
void paintVendingMachine(PixelCanvas& c, int x, int y) {
    const int w = 26, h = 62;
    c.shade(x + w / 2, y + h + 8, 26, 10, tinted(pal::NIGHT4), 10);
    c.ditherEllipse(x + w / 2, y + h + 6, 16, 5, pal::CYAN, 1);
    c.fillRect(x - 1, y - 1, w + 2, h + 2, pal::NIGHT0);
    c.fillRect(x, y, w, h, pal::NIGHT4);
    c.vline(x, y, y + h - 1, pal::STEEL1);
    c.vline(x + w - 1, y, y + h - 1, pal::NIGHT3);
    // Lit display of cans in three rows.
    c.fillRect(x + 3, y + 4, w - 6, 30, pal::RAIN_LIGHT);
    const Rgba cans[] = {pal::RED, pal::LIME, pal::CYAN, pal::ORANGE, pal::PINK};
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 5; ++i) {
            const int cx = x + 4 + i * 4, cy = y + 6 + row * 10;
            // Each row starts two colours further on, so the same can is not stacked above itself:
            // row 0 begins with red, row 1 with cyan and row 2 with pink. Five cans of 3 pixels
            // with gaps of 1 take 19 of the 20 display columns.
            c.fillRect(cx, cy, 3, 6, cans[(row * 2 + i) % 5]);
            c.hline(cx, cx + 2, cy, pal::WHITE);
        }
        c.hline(x + 3, x + w - 4, y + 13 + row * 10, pal::STEEL1);
    }
    // Buttons, coin slot and the pick-up flap.
    for (int i = 0; i < 5; ++i) {
        c.set(x + 5 + i * 4, y + 37, pal::LIME);
    }
    c.fillRect(x + w - 7, y + 40, 3, 5, pal::NIGHT0);
    c.fillRect(x + 4, y + 50, w - 8, 7, pal::NIGHT0);
    c.hline(x + 4, x + w - 5, y + 50, pal::STEEL1);
}

void paintAwning(PixelCanvas& c) {
    // The sloping canvas, striped, seen from slightly below.
    for (int x = AWNING_LEFT - 4; x < AWNING_RIGHT + 4; ++x) {
        const bool dark = ((x - AWNING_LEFT) / 8) % 2 == 0;
        for (int y = AWNING_TOP; y < AWNING_BOTTOM; ++y) {
            // The cloth widens by one pixel on each side for every two rows down. It covers x 46
            // to 198 on its top row and, with a spread of 7, x 39 to 205 on its last.
            const int spread = (y - AWNING_TOP) / 2;
            if (x < AWNING_LEFT + 4 - spread || x > AWNING_RIGHT - 4 + spread) {
                continue;
            }
            c.set(x, y, dark ? pal::RED_DARK : pal::HAIR1);
        }
    }
    c.hline(AWNING_LEFT + 4, AWNING_RIGHT - 4, AWNING_TOP, pal::NIGHT0);
    c.hline(AWNING_LEFT + 3, AWNING_RIGHT - 3, AWNING_TOP + 1, pal::PINK);
    // Valance with scalloped edge; rain gathers and drips from each scallop.
    for (int x = AWNING_LEFT - 4; x < AWNING_RIGHT + 4; x += 8) {
        // The + 4 cancels the loop's start at AWNING_LEFT - 4, so the first scallop has index 0
        // and the colours alternate from there.
        const bool dark = ((x - AWNING_LEFT + 4) / 8) % 2 == 0;
        c.fillRect(x, AWNING_BOTTOM, 8, 3, dark ? pal::RED_DARK : pal::HAIR1);
        c.hline(x + 1, x + 6, AWNING_BOTTOM + 3, dark ? pal::RED_DARK : pal::HAIR1);
        c.hline(x + 2, x + 5, AWNING_BOTTOM + 4, dark ? pal::RED_DARK : pal::HAIR1);
        c.set(x + 3, AWNING_BOTTOM + 5, pal::RAIN);
    }
    // Drawn after the scallops, because their rectangles also fill this row and would cover the
    // dark seam between roof and valance.
    c.hline(AWNING_LEFT - 4, AWNING_RIGHT + 3, AWNING_BOTTOM, pal::NIGHT0);
}

// Fills the front from AWNING_BOTTOM downwards, the rows where the valance hangs, so it has to run
// before paintAwning.
void paintShopFront(PixelCanvas& c, SeededRandom& rng) {
    c.fillRect(36, AWNING_BOTTOM, 170, PAVEMENT - AWNING_BOTTOM, pal::NIGHT1);
    c.fillRect(36, AWNING_BOTTOM, 170, 6, pal::NIGHT0);  // shade under the awning
    paintWarmWindow(c, rng, {54, 82, 96, 58});
    // A small neon "open" tube in the window.
    c.fillRect(60, 88, 19, 7, pal::NIGHT0);
    // Two rows of dots, shifted by one column against each other, stand in for lettering that
    // would be unreadable at this size.
    for (int x = 61; x < 78; x += 2) {
        c.set(x, 90, pal::LIME);
        c.set(x + 1, 92, pal::LIME);
    }
    c.hline(61, 77, 89, pal::LIME);
    c.hline(61, 77, 93, pal::LIME);
    // Glass door with its warm light and a bell.
    c.fillRect(158, 80, 28, PAVEMENT - 80, pal::NIGHT0);
    c.fillRect(161, 83, 22, 60, pal::LAMP2);
    c.ditherRect(161, 83, 22, 30, pal::LAMP1, 8);
    c.vline(172, 83, 142, pal::NIGHT0);
    c.fillRect(168, 112, 2, 6, pal::STEEL0);
    c.fillRect(175, 112, 2, 6, pal::STEEL0);
    // The base of the shop front.
    c.fillRect(36, 142, 120, 8, pal::STONE1);
    c.hline(36, 155, 142, pal::STONE2);
    c.vline(36, AWNING_BOTTOM, PAVEMENT - 1, pal::NIGHT0);
    c.vline(205, AWNING_BOTTOM, PAVEMENT - 1, pal::NIGHT0);
}

void paintStreetLamp(PixelCanvas& c, int x, int headY) {
    // Both pools of light are laid before the post and arm, so these keep their own colours. Where
    // the small ellipse overlaps the large one, a pixel caught by both goes up two steps, which
    // makes the centre brighter.
    c.shade(x - 6, headY + 6, 22, 18, lift(), 6);
    c.shade(x - 6, headY + 6, 12, 10, lift(), 12);
    c.fillRect(x, headY + 2, 2, PAVEMENT - headY, pal::NIGHT0);
    c.vline(x, headY + 2, PAVEMENT, pal::STEEL1);
    c.hline(x - 8, x + 1, headY, pal::STEEL1);
    c.fillRect(x - 12, headY - 1, 8, 3, pal::STONE1);
    c.hline(x - 11, x - 5, headY + 2, pal::LAMP0);
    c.hline(x - 10, x - 6, headY + 3, pal::WHITE);
}

// A lit window mirrored in wet paving: broken warm dashes on every other row, fewer with distance.
void paintMirroredLight(PixelCanvas& c, SeededRandom& rng, int x0, int x1, int top, int depth) {
    // All limits slide with i / depth. For a depth of 16, the upper limit for a dash falls from 7
    // on the first row to 4 on the last painted row, the chance of painting it from 85 to 33, and
    // the upper limit for a gap grows from 2 to 5.
    for (int i = 0; i < depth; i += 2) {
        const Rgba colour = i < depth / 4 ? pal::LAMP2 : pal::LAMP3;
        for (int x = x0 + rng.integer(0, 2); x < x1;) {
            const int dash = rng.integer(2, 7 - 4 * i / depth);
            if (rng.chance(85 - 60 * i / depth)) {
                // x1 is exclusive: a dash of 5 that starts at 146 with x1 = 148 is cut to end on
                // 147.
                c.hline(x, std::min(x + dash, x1) - 1, top + i, colour);
            }
            x += dash + rng.integer(1, 2 + 4 * i / depth);
        }
    }
}

void paintPavement(PixelCanvas& c, SeededRandom& rng) {
    paintWetGround(c, rng, {0, PAVEMENT, WIDTH, CURB - PAVEMENT}, pal::STONE1, pal::STONE2);
    // The slab joints lie on rows 157, 164 and 171. They go in before the mirrored light, so the
    // light lies on top of them.
    for (int y = PAVEMENT + 7; y < CURB; y += 7) {
        c.hline(0, WIDTH - 1, y, pal::STONE0);
    }
    c.hline(0, WIDTH - 1, PAVEMENT, pal::STONE2);
    // The window and door mirrored in the wet paving.
    c.shade(102, PAVEMENT + 10, 56, 12, lift(), 8);
    paintMirroredLight(c, rng, 56, 148, PAVEMENT + 2, 16);
    paintMirroredLight(c, rng, 162, 182, PAVEMENT + 2, 18);
    // Curb and road.
    c.fillRect(0, CURB, WIDTH, 3, pal::STONE3);
    c.hline(0, WIDTH - 1, CURB, pal::STONE4);
    c.hline(0, WIDTH - 1, CURB + 3, pal::NIGHT0);
    paintWetGround(c, rng, {0, CURB + 4, WIDTH, HEIGHT - CURB - 4}, pal::STONE0, pal::NIGHT2);
    paintReflection(c, rng, 210, CURB + 5, 14, {pal::LAMP1, pal::LAMP2, pal::LAMP3}, 2);
    // 19 is the middle of the vending machine, 6 plus half its width of 26, so its cold light is
    // mirrored straight below it.
    paintReflection(c, rng, 19, CURB + 5, 14, {pal::RAIN_LIGHT, pal::NIGHT4, pal::NIGHT3}, 3);
}

// The curtain of drops running off the awning in front of her, and the rain everywhere else.
void paintRain(PixelCanvas& c, SeededRandom& rng) {
    // Starts at x 41 and steps by 8, which puts each column of drops under the bead that
    // paintAwning leaves at the fourth pixel of a scallop.
    for (int x = AWNING_LEFT - 1; x < AWNING_RIGHT + 4; x += 8) {
        const bool overGirl = x >= GIRL_X && x < GIRL_X + GIRL_WIDTH;
        // The columns at 105, 113 and 121 fall within her width. Drops there start no lower than
        // row 103, just above her hair, while the others go on to the pavement.
        for (int y = AWNING_BOTTOM + 7; y < (overGirl ? GIRL_TOP - 2 : PAVEMENT + 2);
             y += rng.integer(5, 11)) {
            const int len = rng.integer(2, 4);
            c.vline(x, y, y + len, rng.chance(30) ? pal::RAIN_LIGHT : pal::RAIN);
        }
    }
    // The rectangles leave out the awning, the shop front and the pavement, so the sheltered part
    // stays free of slanting rain.
    paintRainStreaks(c, rng, {0, 0, WIDTH, AWNING_TOP}, 50, pal::NIGHT3);
    paintRainStreaks(c, rng, {0, 30, WIDTH, AWNING_TOP - 30}, 8, pal::RAIN);
    paintRainStreaks(c, rng, {0, AWNING_TOP, AWNING_LEFT - 4, PAVEMENT - AWNING_TOP}, 12, pal::RAIN);
    paintRainStreaks(c, rng, {AWNING_RIGHT + 5, AWNING_TOP, WIDTH - AWNING_RIGHT - 5, PAVEMENT - AWNING_TOP},
                     14, pal::RAIN);
    paintRainStreaks(c, rng, {0, CURB + 4, WIDTH, HEIGHT - CURB - 4}, 16, pal::RAIN);
}

}  // namespace

PixelCanvas paintIdleScene() {
    PixelCanvas c(WIDTH, HEIGHT, pal::NIGHT0);
    // The fixed seed gives the same picture on every run of the tool.
    SeededRandom rng(0x1d1e);
    paintBrickWall(c, rng, {0, 0, WIDTH, PAVEMENT}, pal::NIGHT1, pal::NIGHT0, pal::NIGHT2);
    // An upstairs window, curtained, someone still awake.
    c.fillRect(150, 14, 26, 26, pal::NIGHT0);
    c.fillRect(152, 16, 22, 22, pal::HAIR1);
    // The narrow lit strip is the gap between two drawn curtains, whose colour fills the rest of
    // the window.
    c.fillRect(162, 16, 3, 22, pal::LAMP2);
    c.hline(149, 176, 41, pal::STONE2);
    // The shop's name board.
    c.fillRect(70, 40, 100, 12, pal::NIGHT0);
    c.hline(70, 169, 40, pal::STONE2);
    // 120 is the middle of the board, which spans x 70 to 169; taking off half the text width
    // centres the name.
    paintText(c, 120 - textWidth("MARKET") / 2, 44, "MARKET", pal::LAMP1);
    paintShopFront(c, rng);
    paintAwning(c);
    paintVendingMachine(c, 6, 88);
    paintStreetLamp(c, 222, 40);
    paintPavement(c, rng);
    // Comes after the pavement, which would otherwise paint over her soles, and before the rain,
    // which falls in front.
    paintGirlFacing(c, GIRL_X, GIRL_TOP);
    paintRain(c, rng);
    return c;
}

}  // namespace velmor::assetgen
