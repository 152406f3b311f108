/*
 * Paints the shop interior on a 240 by 193 canvas as a fixed stack of layers, so later painters
 * may overdraw earlier ones. Shelves, fridge and street door take their random choices from one
 * generator in turn; an added or dropped draw in one changes the goods or rain of those after it.
 * One routine stocks both the wall shelves and the fridge, and its callers lay the boards over the
 * goods afterwards. The counter with till and cat goes on last and hides the lower part of what
 * stands behind it.
 */
#include "ShopPicture.hpp"

#include "Lighting.hpp"
#include "PixelFont.hpp"
#include "Scenery.hpp"
#include "common/Palette.hpp"
#include "common/PixelGrid.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

constexpr int WIDTH = 240, HEIGHT = 193;
// FLOOR is where the wall ends, not where the tiles begin: those start at FLOOR + 4 = 176, and
// neither wall nor tiles fill the rows 172 to 175 between.
constexpr int COUNTER_TOP = 128, FLOOR = 172;

void paintWallAndCeiling(PixelCanvas& c) {
    c.fillRect(0, 0, WIDTH, FLOOR, pal::NIGHT3);
    c.fillRect(0, 0, WIDTH, 8, pal::NIGHT1);
    c.hline(0, WIDTH - 1, 8, pal::NIGHT0);
    // Fluorescent tubes.
    for (int x : {30, 110, 190}) {
        c.fillRect(x, 9, 34, 3, pal::STEEL1);
        c.hline(x + 2, x + 31, 11, pal::WHITE);
        c.shade(x + 17, 14, 30, 8, lift(), 8);
    }
}

// Goods of one shelf: boxes, bottles, cans and cup noodles in shop colours.
void paintGoods(PixelCanvas& c, SeededRandom& rng, int x0, int x1, int shelfY) {
    // Ten entries, matching the integer(0, 9) index below; a longer or shorter list needs that
    // range changed with it.
    const Rgba colours[] = {pal::RED,   pal::LIME,  pal::CYAN,    pal::ORANGE, pal::PINK,
                            pal::LAMP0, pal::WHITE, pal::MAGENTA, pal::LAMP2,  pal::RAIN};
    int x = x0 + 1;
    // x advances by the item's width plus a gap, so the number of items depends on the draws. The
    // last one may start at x1 - 5 and, at 8 wide, end at x1 + 2: on the wall shelves 145 to 152,
    // where the side post drawn later at 152 covers the column that sticks out of the back panel.
    while (x < x1 - 4) {
        const Rgba colour = colours[rng.integer(0, 9)];
        switch (rng.integer(0, 3)) {
            case 0: {  // box
                const int w = rng.integer(5, 8), h = rng.integer(8, 13);
                c.fillRect(x, shelfY - h, w, h, colour);
                c.vline(x + w - 1, shelfY - h, shelfY - 1, pal::NIGHT1);
                c.hline(x, x + w - 2, shelfY - h + 3, pal::WHITE);
                x += w + 1;
                break;
            }
            case 1: {  // bottle
                c.fillRect(x, shelfY - 9, 3, 9, colour);
                c.fillRect(x + 1, shelfY - 12, 1, 3, colour);
                c.set(x, shelfY - 7, pal::WHITE);
                x += 4;
                break;
            }
            case 2: {  // cans
                for (int i = 0; i < 2; ++i) {
                    c.fillRect(x + i * 4, shelfY - 6, 3, 6, colour);
                    c.hline(x + i * 4, x + i * 4 + 2, shelfY - 6, pal::STEEL0);
                }
                x += 8;
                break;
            }
            default: {  // cup noodles
                c.fillPolygon({{x, shelfY - 8}, {x + 7, shelfY - 8}, {x + 6, shelfY}, {x + 1, shelfY}},
                              pal::WHITE);
                c.hline(x, x + 6, shelfY - 8, colour);
                c.hline(x + 1, x + 5, shelfY - 4, colour);
                x += 8;
                break;
            }
        }
    }
}

void paintShelves(PixelCanvas& c, SeededRandom& rng) {
    constexpr int x0 = 22, x1 = 150;
    c.fillRect(x0 - 2, 20, x1 - x0 + 4, COUNTER_TOP - 20, pal::NIGHT1);
    // Boards land at 42, 64, 86 and 108; the next would be 130, below the counter top. Between the
    // 3 rows of a board and the next one are 19 free rows, enough for the tallest box of 13.
    for (int y = 42; y < COUNTER_TOP; y += 22) {
        paintGoods(c, rng, x0, x1, y);
        c.fillRect(x0 - 2, y, x1 - x0 + 4, 3, pal::STEEL1);
        c.hline(x0 - 2, x1 + 1, y, pal::STEEL0);
        for (int x = x0 + 3; x < x1; x += 11) {
            c.fillRect(x, y + 1, 4, 2, pal::LAMP0);  // price tags
        }
    }
    c.vline(x0 - 3, 20, COUNTER_TOP, pal::NIGHT0);
    c.vline(x1 + 2, 20, COUNTER_TOP, pal::NIGHT0);
}

void paintFridge(PixelCanvas& c, SeededRandom& rng) {
    constexpr int x = 164, y = 18, w = 70, h = FLOOR - 18;
    // The glow has to come before the cabinet: it reaches 16 pixels past the sides and 12 past top
    // and bottom, and the cabinet then covers its middle so that only the rim shows.
    c.shade(x + w / 2, y + h / 2, w / 2 + 16, h / 2 + 12, {{pal::NIGHT3, pal::NIGHT4}}, 8);
    c.fillRect(x, y, w, h, pal::STEEL1);
    c.fillRect(x + 3, y + 6, w - 6, h - 30, pal::RAIN_LIGHT);
    c.ditherRect(x + 3, y + 6, w - 6, h - 30, pal::RAIN, 6);
    for (int shelf = y + 30; shelf < y + h - 24; shelf += 24) {
        paintGoods(c, rng, x + 3, x + w - 3, shelf);
        c.hline(x + 3, x + w - 4, shelf, pal::STEEL1);
    }
    // Split and handles come after the goods so that the closed double door lies in front of the
    // stock.
    c.vline(x + w / 2, y + 6, y + h - 25, pal::STEEL1);
    c.fillRect(x + w / 2 - 4, y + 40, 2, 20, pal::STEEL0);
    c.fillRect(x + w / 2 + 3, y + 40, 2, 20, pal::STEEL0);
    c.fillRect(x, y, w, 5, pal::NIGHT4);
    paintText(c, x + w / 2 - textWidth("COLD") / 2, y, "COLD", pal::CYAN);
    c.fillRect(x + 3, y + h - 20, w - 6, 16, pal::STONE1);
    for (int gx = x + 6; gx < x + w - 6; gx += 3) {
        c.vline(gx, y + h - 18, y + h - 7, pal::NIGHT1);
    }
}

void paintStreetDoor(PixelCanvas& c, SeededRandom& rng) {
    c.fillRect(0, 14, 16, FLOOR - 14, pal::NIGHT0);
    c.fillRect(0, 16, 14, FLOOR - 18, pal::NIGHT1);
    c.ditherRect(0, 16, 14, 40, pal::NIGHT2, 6);
    paintRainStreaks(c, rng, {0, 16, 14, FLOOR - 18}, 16, pal::RAIN);
    c.fillRect(1, 100, 12, 3, pal::PINK);  // a sign outside, seen through the glass
    c.vline(14, 14, FLOOR - 1, pal::STEEL1);
}

// Counter with its till; the shop cat sleeps on the end of it.
void paintCounter(PixelCanvas& c) {
    // The body ends at row 175, directly above the first tile row, and the slab juts out 2 pixels
    // beyond it to column 177. That reaches over the fridge, whose left side is at 164.
    c.fillRect(0, COUNTER_TOP, 176, FLOOR - COUNTER_TOP + 4, pal::LAMP3);
    c.fillRect(0, COUNTER_TOP, 178, 4, pal::SKIN2);
    c.hline(0, 177, COUNTER_TOP, pal::SKIN1);
    c.hline(0, 177, COUNTER_TOP + 4, pal::HAIR0);
    for (int x = 20; x < 176; x += 39) {
        c.fillRect(x, COUNTER_TOP + 10, 30, FLOOR - COUNTER_TOP - 16, pal::HAIR1);
        c.hline(x, x + 29, COUNTER_TOP + 10, pal::HAIR0);
    }
    // Cash register.
    c.fillRect(24, COUNTER_TOP - 14, 26, 14, pal::STONE2);
    c.hline(24, 49, COUNTER_TOP - 14, pal::STONE3);
    c.fillRect(30, COUNTER_TOP - 22, 14, 8, pal::NIGHT0);
    c.fillRect(31, COUNTER_TOP - 21, 12, 5, pal::LIME);
    c.ditherRect(31, COUNTER_TOP - 21, 12, 5, pal::NIGHT4, 6);
    for (int kx = 27; kx < 48; kx += 4) {
        c.hline(kx, kx + 2, COUNTER_TOP - 9, pal::STEEL0);
        c.hline(kx, kx + 2, COUNTER_TOP - 5, pal::STEEL0);
    }
    // Sleeping cat, a dark loaf with a white chest and a tail over the edge.
    static const PixelGrid cat(
        {
            "..o.....o...............",  //
            ".oHo...oHo..............",  //
            ".oHHoooHHho.oooooooo....",  //
            "oHHHHHHHhhooHHsHHsHHoo..",  //
            "oHHsHHsHhhhoHHsHHsHHHHo.",  //
            "oHHHHHHHHhhhHhhhhhhhhHHo",  //
            "oHkkHHkkHhhhHsHHsHHsHhHo",  //
            "oHHHHHHHHhhhHsHHsHHsHhho",  //
            "owwHppHHhhhhHhhhhhhhhhho",  //
            "owwwHHHhhhhhhhhhhhhhhhho",  //
            ".owwwwhhhhwwhhhhhhhhhho.",  //
            "..oooooooooooooooooooo..",  //
        },
        {{'o', pal::NIGHT0},
         {'h', pal::STONE2},
         {'H', pal::STONE3},
         {'s', pal::STONE1},
         {'k', pal::NIGHT0},
         {'w', pal::STEEL0},
         {'p', pal::PINK}});
    // Twelve rows placed 12 above the counter top, so the lowest one rests directly on the slab.
    // The tail is drawn separately because it hangs below the sprite, down the counter's front.
    cat.draw(c, 142, COUNTER_TOP - 12);
    c.fillRect(162, COUNTER_TOP + 4, 2, 12, pal::STONE2);
    c.vline(161, COUNTER_TOP + 4, COUNTER_TOP + 15, pal::NIGHT0);
    c.set(163, COUNTER_TOP + 16, pal::STONE2);
    c.set(164, COUNTER_TOP + 17, pal::STONE2);
}

void paintFloor(PixelCanvas& c) {
    c.fillRect(0, FLOOR + 4, WIDTH, HEIGHT - FLOOR - 4, pal::STONE2);
    // Odd rows start 8 pixels in, half of the 16 pixel step, which turns the lighter squares into
    // a checkerboard over the darker fill.
    for (int y = FLOOR + 4, row = 0; y < HEIGHT; y += 6, ++row) {
        for (int x = (row % 2) * 8; x < WIDTH; x += 16) {
            c.fillRect(x, y, 8, 6, pal::STONE3);
        }
    }
    c.hline(0, WIDTH - 1, FLOOR + 4, pal::NIGHT0);
}

}  // namespace

PixelCanvas paintShop() {
    PixelCanvas c(WIDTH, HEIGHT, pal::NIGHT0);
    SeededRandom rng(0x5409);
    paintWallAndCeiling(c);
    paintShelves(c, rng);
    paintFridge(c, rng);
    paintStreetDoor(c, rng);
    paintFloor(c);
    paintCounter(c);
    return c;
}

}  // namespace velmor::assetgen
