#include "ShopPicture.hpp"

#include "Lighting.hpp"
#include "PixelFont.hpp"
#include "Scenery.hpp"
#include "common/Palette.hpp"
#include "common/PixelGrid.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

constexpr int kWidth = 240, kHeight = 193;
constexpr int kCounterTop = 128, kFloor = 172;

void paintWallAndCeiling(PixelCanvas& c) {
    c.fillRect(0, 0, kWidth, kFloor, pal::kNight3);
    c.fillRect(0, 0, kWidth, 8, pal::kNight1);
    c.hline(0, kWidth - 1, 8, pal::kNight0);
    // Fluorescent tubes.
    for (int x : {30, 110, 190}) {
        c.fillRect(x, 9, 34, 3, pal::kSteel1);
        c.hline(x + 2, x + 31, 11, pal::kWhite);
        c.shade(x + 17, 14, 30, 8, lift(), 8);
    }
}

// Goods of one shelf: boxes, bottles, cans and cup noodles in shop colours.
void paintGoods(PixelCanvas& c, SeededRandom& rng, int x0, int x1, int shelfY) {
    const Rgba colours[] = {pal::kRed,   pal::kLime,  pal::kCyan,    pal::kOrange, pal::kPink,
                            pal::kLamp0, pal::kWhite, pal::kMagenta, pal::kLamp2,  pal::kRain};
    int x = x0 + 1;
    while (x < x1 - 4) {
        const Rgba colour = colours[rng.integer(0, 9)];
        switch (rng.integer(0, 3)) {
            case 0: {  // box
                const int w = rng.integer(5, 8), h = rng.integer(8, 13);
                c.fillRect(x, shelfY - h, w, h, colour);
                c.vline(x + w - 1, shelfY - h, shelfY - 1, pal::kNight1);
                c.hline(x, x + w - 2, shelfY - h + 3, pal::kWhite);
                x += w + 1;
                break;
            }
            case 1: {  // bottle
                c.fillRect(x, shelfY - 9, 3, 9, colour);
                c.fillRect(x + 1, shelfY - 12, 1, 3, colour);
                c.set(x, shelfY - 7, pal::kWhite);
                x += 4;
                break;
            }
            case 2: {  // cans
                for (int i = 0; i < 2; ++i) {
                    c.fillRect(x + i * 4, shelfY - 6, 3, 6, colour);
                    c.hline(x + i * 4, x + i * 4 + 2, shelfY - 6, pal::kSteel0);
                }
                x += 8;
                break;
            }
            default: {  // cup noodles
                c.fillPolygon({{x, shelfY - 8}, {x + 7, shelfY - 8}, {x + 6, shelfY}, {x + 1, shelfY}},
                              pal::kWhite);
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
    c.fillRect(x0 - 2, 20, x1 - x0 + 4, kCounterTop - 20, pal::kNight1);
    for (int y = 42; y < kCounterTop; y += 22) {
        paintGoods(c, rng, x0, x1, y);
        c.fillRect(x0 - 2, y, x1 - x0 + 4, 3, pal::kSteel1);
        c.hline(x0 - 2, x1 + 1, y, pal::kSteel0);
        for (int x = x0 + 3; x < x1; x += 11) {
            c.fillRect(x, y + 1, 4, 2, pal::kLamp0);  // price tags
        }
    }
    c.vline(x0 - 3, 20, kCounterTop, pal::kNight0);
    c.vline(x1 + 2, 20, kCounterTop, pal::kNight0);
}

void paintFridge(PixelCanvas& c, SeededRandom& rng) {
    constexpr int x = 164, y = 18, w = 70, h = kFloor - 18;
    c.shade(x + w / 2, y + h / 2, w / 2 + 16, h / 2 + 12, {{pal::kNight3, pal::kNight4}}, 8);
    c.fillRect(x, y, w, h, pal::kSteel1);
    c.fillRect(x + 3, y + 6, w - 6, h - 30, pal::kRainLight);
    c.ditherRect(x + 3, y + 6, w - 6, h - 30, pal::kRain, 6);
    for (int shelf = y + 30; shelf < y + h - 24; shelf += 24) {
        paintGoods(c, rng, x + 3, x + w - 3, shelf);
        c.hline(x + 3, x + w - 4, shelf, pal::kSteel1);
    }
    c.vline(x + w / 2, y + 6, y + h - 25, pal::kSteel1);
    c.fillRect(x + w / 2 - 4, y + 40, 2, 20, pal::kSteel0);
    c.fillRect(x + w / 2 + 3, y + 40, 2, 20, pal::kSteel0);
    c.fillRect(x, y, w, 5, pal::kNight4);
    paintText(c, x + w / 2 - textWidth("COLD") / 2, y, "COLD", pal::kCyan);
    c.fillRect(x + 3, y + h - 20, w - 6, 16, pal::kStone1);
    for (int gx = x + 6; gx < x + w - 6; gx += 3) {
        c.vline(gx, y + h - 18, y + h - 7, pal::kNight1);
    }
}

void paintStreetDoor(PixelCanvas& c, SeededRandom& rng) {
    c.fillRect(0, 14, 16, kFloor - 14, pal::kNight0);
    c.fillRect(0, 16, 14, kFloor - 18, pal::kNight1);
    c.ditherRect(0, 16, 14, 40, pal::kNight2, 6);
    paintRainStreaks(c, rng, {0, 16, 14, kFloor - 18}, 16, pal::kRain);
    c.fillRect(1, 100, 12, 3, pal::kPink);  // a sign outside, seen through the glass
    c.vline(14, 14, kFloor - 1, pal::kSteel1);
}

// Counter with its till; the shop cat sleeps on the end of it.
void paintCounter(PixelCanvas& c) {
    c.fillRect(0, kCounterTop, 176, kFloor - kCounterTop + 4, pal::kLamp3);
    c.fillRect(0, kCounterTop, 178, 4, pal::kSkin2);
    c.hline(0, 177, kCounterTop, pal::kSkin1);
    c.hline(0, 177, kCounterTop + 4, pal::kHair0);
    for (int x = 20; x < 176; x += 39) {
        c.fillRect(x, kCounterTop + 10, 30, kFloor - kCounterTop - 16, pal::kHair1);
        c.hline(x, x + 29, kCounterTop + 10, pal::kHair0);
    }
    // Cash register.
    c.fillRect(24, kCounterTop - 14, 26, 14, pal::kStone2);
    c.hline(24, 49, kCounterTop - 14, pal::kStone3);
    c.fillRect(30, kCounterTop - 22, 14, 8, pal::kNight0);
    c.fillRect(31, kCounterTop - 21, 12, 5, pal::kLime);
    c.ditherRect(31, kCounterTop - 21, 12, 5, pal::kNight4, 6);
    for (int kx = 27; kx < 48; kx += 4) {
        c.hline(kx, kx + 2, kCounterTop - 9, pal::kSteel0);
        c.hline(kx, kx + 2, kCounterTop - 5, pal::kSteel0);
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
        {{'o', pal::kNight0},
         {'h', pal::kStone2},
         {'H', pal::kStone3},
         {'s', pal::kStone1},
         {'k', pal::kNight0},
         {'w', pal::kSteel0},
         {'p', pal::kPink}});
    cat.draw(c, 142, kCounterTop - 12);
    c.fillRect(162, kCounterTop + 4, 2, 12, pal::kStone2);
    c.vline(161, kCounterTop + 4, kCounterTop + 15, pal::kNight0);
    c.set(163, kCounterTop + 16, pal::kStone2);
    c.set(164, kCounterTop + 17, pal::kStone2);
}

void paintFloor(PixelCanvas& c) {
    c.fillRect(0, kFloor + 4, kWidth, kHeight - kFloor - 4, pal::kStone2);
    for (int y = kFloor + 4, row = 0; y < kHeight; y += 6, ++row) {
        for (int x = (row % 2) * 8; x < kWidth; x += 16) {
            c.fillRect(x, y, 8, 6, pal::kStone3);
        }
    }
    c.hline(0, kWidth - 1, kFloor + 4, pal::kNight0);
}

}  // namespace

PixelCanvas paintShop() {
    PixelCanvas c(kWidth, kHeight, pal::kNight0);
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
