#include "IdlePicture.hpp"

#include "GirlFigure.hpp"
#include "Lighting.hpp"
#include "PixelFont.hpp"
#include "Scenery.hpp"
#include "common/Palette.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

constexpr int kWidth = 240, kHeight = 193;
constexpr int kAwningTop = 54, kAwningBottom = 70, kAwningLeft = 42, kAwningRight = 202;
constexpr int kPavement = 150, kCurb = 172;
constexpr int kGirlX = 104, kGirlTop = kPavement - kGirlHeight + 2;

void paintVendingMachine(PixelCanvas& c, int x, int y) {
    const int w = 26, h = 62;
    c.shade(x + w / 2, y + h + 8, 26, 10, tinted(pal::kNight4), 10);
    c.ditherEllipse(x + w / 2, y + h + 6, 16, 5, pal::kCyan, 1);
    c.fillRect(x - 1, y - 1, w + 2, h + 2, pal::kNight0);
    c.fillRect(x, y, w, h, pal::kNight4);
    c.vline(x, y, y + h - 1, pal::kSteel1);
    c.vline(x + w - 1, y, y + h - 1, pal::kNight3);
    // Lit display of cans in three rows.
    c.fillRect(x + 3, y + 4, w - 6, 30, pal::kRainLight);
    const Rgba cans[] = {pal::kRed, pal::kLime, pal::kCyan, pal::kOrange, pal::kPink};
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 5; ++i) {
            const int cx = x + 4 + i * 4, cy = y + 6 + row * 10;
            c.fillRect(cx, cy, 3, 6, cans[(row * 2 + i) % 5]);
            c.hline(cx, cx + 2, cy, pal::kWhite);
        }
        c.hline(x + 3, x + w - 4, y + 13 + row * 10, pal::kSteel1);
    }
    // Buttons, coin slot and the pick-up flap.
    for (int i = 0; i < 5; ++i) {
        c.set(x + 5 + i * 4, y + 37, pal::kLime);
    }
    c.fillRect(x + w - 7, y + 40, 3, 5, pal::kNight0);
    c.fillRect(x + 4, y + 50, w - 8, 7, pal::kNight0);
    c.hline(x + 4, x + w - 5, y + 50, pal::kSteel1);
}

void paintAwning(PixelCanvas& c) {
    // The sloping canvas, striped, seen from slightly below.
    for (int x = kAwningLeft - 4; x < kAwningRight + 4; ++x) {
        const bool dark = ((x - kAwningLeft) / 8) % 2 == 0;
        for (int y = kAwningTop; y < kAwningBottom; ++y) {
            const int spread = (y - kAwningTop) / 2;
            if (x < kAwningLeft + 4 - spread || x > kAwningRight - 4 + spread) {
                continue;
            }
            c.set(x, y, dark ? pal::kRedDark : pal::kHair1);
        }
    }
    c.hline(kAwningLeft + 4, kAwningRight - 4, kAwningTop, pal::kNight0);
    c.hline(kAwningLeft + 3, kAwningRight - 3, kAwningTop + 1, pal::kPink);
    // Valance with scalloped edge; rain gathers and drips from each scallop.
    for (int x = kAwningLeft - 4; x < kAwningRight + 4; x += 8) {
        const bool dark = ((x - kAwningLeft + 4) / 8) % 2 == 0;
        c.fillRect(x, kAwningBottom, 8, 3, dark ? pal::kRedDark : pal::kHair1);
        c.hline(x + 1, x + 6, kAwningBottom + 3, dark ? pal::kRedDark : pal::kHair1);
        c.hline(x + 2, x + 5, kAwningBottom + 4, dark ? pal::kRedDark : pal::kHair1);
        c.set(x + 3, kAwningBottom + 5, pal::kRain);
    }
    c.hline(kAwningLeft - 4, kAwningRight + 3, kAwningBottom, pal::kNight0);
}

void paintShopFront(PixelCanvas& c, SeededRandom& rng) {
    c.fillRect(36, kAwningBottom, 170, kPavement - kAwningBottom, pal::kNight1);
    c.fillRect(36, kAwningBottom, 170, 6, pal::kNight0);  // shade under the awning
    paintWarmWindow(c, rng, {54, 82, 96, 58});
    // A small neon "open" tube in the window.
    c.fillRect(60, 88, 19, 7, pal::kNight0);
    for (int x = 61; x < 78; x += 2) {
        c.set(x, 90, pal::kLime);
        c.set(x + 1, 92, pal::kLime);
    }
    c.hline(61, 77, 89, pal::kLime);
    c.hline(61, 77, 93, pal::kLime);
    // Glass door with its warm light and a bell.
    c.fillRect(158, 80, 28, kPavement - 80, pal::kNight0);
    c.fillRect(161, 83, 22, 60, pal::kLamp2);
    c.ditherRect(161, 83, 22, 30, pal::kLamp1, 8);
    c.vline(172, 83, 142, pal::kNight0);
    c.fillRect(168, 112, 2, 6, pal::kSteel0);
    c.fillRect(175, 112, 2, 6, pal::kSteel0);
    // The base of the shop front.
    c.fillRect(36, 142, 120, 8, pal::kStone1);
    c.hline(36, 155, 142, pal::kStone2);
    c.vline(36, kAwningBottom, kPavement - 1, pal::kNight0);
    c.vline(205, kAwningBottom, kPavement - 1, pal::kNight0);
}

void paintStreetLamp(PixelCanvas& c, int x, int headY) {
    c.shade(x - 6, headY + 6, 22, 18, lift(), 6);
    c.shade(x - 6, headY + 6, 12, 10, lift(), 12);
    c.fillRect(x, headY + 2, 2, kPavement - headY, pal::kNight0);
    c.vline(x, headY + 2, kPavement, pal::kSteel1);
    c.hline(x - 8, x + 1, headY, pal::kSteel1);
    c.fillRect(x - 12, headY - 1, 8, 3, pal::kStone1);
    c.hline(x - 11, x - 5, headY + 2, pal::kLamp0);
    c.hline(x - 10, x - 6, headY + 3, pal::kWhite);
}

// A lit window mirrored in wet paving: broken warm dashes on every other row, fewer with distance.
void paintMirroredLight(PixelCanvas& c, SeededRandom& rng, int x0, int x1, int top, int depth) {
    for (int i = 0; i < depth; i += 2) {
        const Rgba colour = i < depth / 4 ? pal::kLamp2 : pal::kLamp3;
        for (int x = x0 + rng.integer(0, 2); x < x1;) {
            const int dash = rng.integer(2, 7 - 4 * i / depth);
            if (rng.chance(85 - 60 * i / depth)) {
                c.hline(x, std::min(x + dash, x1) - 1, top + i, colour);
            }
            x += dash + rng.integer(1, 2 + 4 * i / depth);
        }
    }
}

void paintPavement(PixelCanvas& c, SeededRandom& rng) {
    paintWetGround(c, rng, {0, kPavement, kWidth, kCurb - kPavement}, pal::kStone1, pal::kStone2);
    for (int y = kPavement + 7; y < kCurb; y += 7) {
        c.hline(0, kWidth - 1, y, pal::kStone0);
    }
    c.hline(0, kWidth - 1, kPavement, pal::kStone2);
    // The window and door mirrored in the wet paving.
    c.shade(102, kPavement + 10, 56, 12, lift(), 8);
    paintMirroredLight(c, rng, 56, 148, kPavement + 2, 16);
    paintMirroredLight(c, rng, 162, 182, kPavement + 2, 18);
    // Curb and road.
    c.fillRect(0, kCurb, kWidth, 3, pal::kStone3);
    c.hline(0, kWidth - 1, kCurb, pal::kStone4);
    c.hline(0, kWidth - 1, kCurb + 3, pal::kNight0);
    paintWetGround(c, rng, {0, kCurb + 4, kWidth, kHeight - kCurb - 4}, pal::kStone0, pal::kNight2);
    paintReflection(c, rng, 210, kCurb + 5, 14, {pal::kLamp1, pal::kLamp2, pal::kLamp3}, 2);
    paintReflection(c, rng, 19, kCurb + 5, 14, {pal::kRainLight, pal::kNight4, pal::kNight3}, 3);
}

// The curtain of drops running off the awning in front of her, and the rain everywhere else.
void paintRain(PixelCanvas& c, SeededRandom& rng) {
    for (int x = kAwningLeft - 1; x < kAwningRight + 4; x += 8) {
        const bool overGirl = x >= kGirlX && x < kGirlX + kGirlWidth;
        for (int y = kAwningBottom + 7; y < (overGirl ? kGirlTop - 2 : kPavement + 2);
             y += rng.integer(5, 11)) {
            const int len = rng.integer(2, 4);
            c.vline(x, y, y + len, rng.chance(30) ? pal::kRainLight : pal::kRain);
        }
    }
    paintRainStreaks(c, rng, {0, 0, kWidth, kAwningTop}, 50, pal::kNight3);
    paintRainStreaks(c, rng, {0, 30, kWidth, kAwningTop - 30}, 8, pal::kRain);
    paintRainStreaks(c, rng, {0, kAwningTop, kAwningLeft - 4, kPavement - kAwningTop}, 12, pal::kRain);
    paintRainStreaks(c, rng,
                     {kAwningRight + 5, kAwningTop, kWidth - kAwningRight - 5, kPavement - kAwningTop}, 14,
                     pal::kRain);
    paintRainStreaks(c, rng, {0, kCurb + 4, kWidth, kHeight - kCurb - 4}, 16, pal::kRain);
}

}  // namespace

PixelCanvas paintIdleScene() {
    PixelCanvas c(kWidth, kHeight, pal::kNight0);
    SeededRandom rng(0x1d1e);
    paintBrickWall(c, rng, {0, 0, kWidth, kPavement}, pal::kNight1, pal::kNight0, pal::kNight2);
    // An upstairs window, curtained, someone still awake.
    c.fillRect(150, 14, 26, 26, pal::kNight0);
    c.fillRect(152, 16, 22, 22, pal::kHair1);
    c.fillRect(162, 16, 3, 22, pal::kLamp2);
    c.hline(149, 176, 41, pal::kStone2);
    // The shop's name board.
    c.fillRect(70, 40, 100, 12, pal::kNight0);
    c.hline(70, 169, 40, pal::kStone2);
    paintText(c, 120 - textWidth("MARKET") / 2, 44, "MARKET", pal::kLamp1);
    paintShopFront(c, rng);
    paintAwning(c);
    paintVendingMachine(c, 6, 88);
    paintStreetLamp(c, 222, 40);
    paintPavement(c, rng);
    paintGirlFacing(c, kGirlX, kGirlTop);
    paintRain(c, rng);
    return c;
}

}  // namespace velmor::assetgen
