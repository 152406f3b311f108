#include "CrossingPicture.hpp"

#include "Lighting.hpp"
#include "PixelFont.hpp"
#include "Scenery.hpp"
#include "common/Palette.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

constexpr int kWidth = 240, kHeight = 193;
constexpr int kFarWalk = 98, kRoad = 108;

void paintBlockAcross(PixelCanvas& c, SeededRandom& rng) {
    // Main building with two storeys of windows and shops at the street.
    c.fillRect(0, 56, kWidth, kFarWalk - 56, pal::kNight2);
    c.fillRect(110, 24, 112, kFarWalk - 24, pal::kNight1);
    c.hline(110, 221, 24, pal::kNight3);
    for (int y = 60; y < 78; y += 9) {
        for (int x = 4; x < kWidth; x += 12) {
            const bool tower = x >= 110 && x < 222;
            if (!tower && x > 96) {
                continue;
            }
            if (rng.chance(35)) {
                c.fillRect(x, y, 6, 6, rng.chance(70) ? pal::kLamp1 : pal::kRain);
                c.hline(x, x + 5, y + 3, pal::kLamp3);
            } else {
                c.fillRect(x, y, 6, 6, pal::kNight0);
            }
        }
    }
    // Shop fronts at street level.
    for (int x = 4; x < kWidth - 20; x += 46) {
        c.fillRect(x, 82, 34, 16, pal::kNight0);
        c.fillRect(x + 1, 83, 32, 15, x % 92 == 4 ? pal::kLamp1 : pal::kRainLight);
        c.ditherRect(x + 1, 89, 32, 9, x % 92 == 4 ? pal::kLamp2 : pal::kRain, 8);
        c.fillRect(x - 2, 80, 38, 3, x % 92 == 4 ? pal::kRedDark : pal::kNight4);
    }
    c.fillRect(0, kFarWalk, kWidth, kRoad - kFarWalk, pal::kStone2);
    c.hline(0, kWidth - 1, kFarWalk, pal::kStone3);
    c.fillRect(0, kRoad - 2, kWidth, 2, pal::kStone3);
    c.hline(0, kWidth - 1, kRoad, pal::kNight0);
}

// The sign over the crossing: one letter has died and the next one sputters.
void paintHotelSign(PixelCanvas& c) {
    const int x = 118, y = 30, scale = 3;
    const int w = textWidth("HOTEL", scale) + 10, h = 5 * scale + 10;
    c.shade(x + w / 2, y + h / 2, w / 2 + 18, h / 2 + 16, tinted(pal::kHair1), 4);
    c.shade(x + w / 2, y + h / 2, w / 2 + 8, h / 2 + 8, tinted(pal::kHair1), 10);
    c.shade(x + w / 2, y + h / 2, w / 2 + 18, h / 2 + 16,
            {{pal::kNight2, pal::kHair1}, {pal::kNight1, pal::kHair0}}, 6);
    c.fillRect(x, y, w, h, pal::kNight0);
    c.hline(x, x + w - 1, y, pal::kStone2);
    c.hline(x, x + w - 1, y + h - 1, pal::kNight1);
    paintText(c, x + 5, y + 5, "HO", pal::kPink, scale);
    paintText(c, x + 5 + 12 * scale, y + 5, "T", pal::kNight4, scale);
    paintText(c, x + 5 + 18 * scale, y + 5, "E", pal::kMagenta, scale);
    paintText(c, x + 5 + 24 * scale, y + 5, "L", pal::kPink, scale);
    for (const Point& spark : {Point{x + 60, y + 3}, Point{x + 63, y + 1}, Point{x + 57, y - 1}}) {
        c.set(spark.x, spark.y, pal::kLamp0);
    }
    // Struts up to the roof.
    c.vline(x + 8, y - 6, y, pal::kSteel1);
    c.vline(x + w - 9, y - 6, y, pal::kSteel1);
}

void paintTrafficLight(PixelCanvas& c, int x) {
    c.fillRect(x, 40, 3, kRoad + 14 - 40, pal::kStone1);
    c.vline(x, 40, kRoad + 13, pal::kStone2);
    c.fillRect(x - 4, 32, 11, 27, pal::kNight0);
    c.fillRect(x - 3, 33, 9, 25, pal::kNight1);
    c.fillEllipse(x + 1, 38, 2, 2, pal::kRed);
    c.set(x, 37, pal::kWhite);
    c.fillEllipse(x + 1, 45, 2, 2, pal::kNight2);
    c.fillEllipse(x + 1, 52, 2, 2, pal::kNight2);
    c.shade(x + 1, 38, 10, 9, tinted(pal::kHair0), 6);
    // The walking sign, red man standing.
    c.fillRect(x + 4, 66, 9, 11, pal::kNight0);
    c.fillRect(x + 7, 68, 3, 2, pal::kRed);
    c.fillRect(x + 6, 70, 5, 4, pal::kRed);
    c.vline(x + 7, 74, 75, pal::kRed);
    c.vline(x + 9, 74, 75, pal::kRed);
}

void paintRoad(PixelCanvas& c, SeededRandom& rng) {
    paintWetGround(c, rng, {0, kRoad + 1, kWidth, kHeight - kRoad - 1}, pal::kStone0, pal::kNight2);
    // Zebra stripes in perspective, wider and thicker towards the viewer.
    int y = kRoad + 3;
    for (int band = 0; y < kHeight; ++band) {
        const int thick = 2 + band * 2;
        const int gap = 3 + band;
        const int spreadTop = (y - kRoad) * 30 / (kHeight - kRoad);
        const int spreadBottom = (y + thick - kRoad) * 30 / (kHeight - kRoad);
        c.fillPolygon({{76 - spreadTop, y},
                       {164 + spreadTop, y},
                       {164 + spreadBottom, y + thick},
                       {76 - spreadBottom, y + thick}},
                      pal::kStone3);
        c.ditherPolygon({{76 - spreadTop, y},
                         {164 + spreadTop, y},
                         {164 + spreadBottom, y + thick},
                         {76 - spreadBottom, y + thick}},
                        pal::kStone2, 5);
        y += thick + gap;
    }
    // Lane dashes to either side.
    for (int x = 0; x < kWidth; x += 24) {
        if (x + 12 < 44 || x > 196) {
            c.fillRect(x, 140, 12, 2, pal::kStone2);
        }
    }
    // Everything bright above is mirrored in the water.
    const std::vector<Rgba> pink = {pal::kPink, pal::kMagenta, pal::kHair1};
    for (int x : {128, 140, 170, 180}) {
        paintReflection(c, rng, x, kRoad + 2, 46, pink, 2);
    }
    paintReflection(c, rng, 21, kRoad + 2, 30, {pal::kRed, pal::kRedDark}, 1);
    paintReflection(c, rng, 20, kRoad + 2, 24, {pal::kLamp1, pal::kLamp2, pal::kLamp3}, 3);
    paintReflection(c, rng, 66, kRoad + 2, 24, {pal::kRainLight, pal::kRain, pal::kNight4}, 3);
    paintReflection(c, rng, 204, kRoad + 2, 24, {pal::kLamp1, pal::kLamp2, pal::kLamp3}, 3);
    c.fillEllipse(206, 170, 20, 4, pal::kNight1);
    c.fillEllipse(206, 170, 18, 3, pal::kNight2);
    c.hline(200, 212, 169, pal::kPink);
}

}  // namespace

PixelCanvas paintCrossing() {
    PixelCanvas c(kWidth, kHeight, pal::kNight0);
    SeededRandom rng(0xc7055);
    paintNightSky(c, rng, {0, 0, kWidth, 60});
    paintSkyline(c, rng, 0, kWidth, 60, {14, 40, pal::kNight1, pal::kNight2, 18});
    paintBlockAcross(c, rng);
    paintHotelSign(c);
    paintRoad(c, rng);
    paintTrafficLight(c, 22);
    paintRainStreaks(c, rng, {0, 0, kWidth, kRoad}, 60, pal::kNight4);
    paintRainStreaks(c, rng, {0, 28, kWidth, kHeight - 28}, 30, pal::kRain);
    return c;
}

}  // namespace velmor::assetgen
