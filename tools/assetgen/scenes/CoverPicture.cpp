#include "CoverPicture.hpp"

#include "GirlFigure.hpp"
#include "Lighting.hpp"
#include "Scenery.hpp"
#include "common/Palette.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

constexpr int kWidth = 240, kHeight = 193;
constexpr int kHorizon = 122, kParapet = 128, kRoof = 136;
constexpr int kGirlX = 176, kGirlFeet = kParapet + 1;

void paintCity(PixelCanvas& c, SeededRandom& rng) {
    // Haze of the streets below lighting the undersides of the clouds.
    c.shade(120, kHorizon, 150, 26, lift(), 6);
    c.shade(188, kHorizon - 8, 60, 34, lift(), 6);
    c.shade(188, kHorizon - 4, 40, 22, lift(), 8);
    paintSkyline(c, rng, 0, kWidth, kHorizon, {18, 46, pal::kNight2, pal::kNight3, 14});
    // Downtown behind her glows the brightest.
    c.shade(190, kHorizon - 6, 46, 26, {{pal::kNight2, pal::kNight3}, {pal::kNight3, pal::kNight4}}, 8);
    c.shade(190, kHorizon, 34, 14, tinted(pal::kHair1), 3);
    // One tall tower with a warning light.
    c.fillRect(30, 58, 16, kHorizon - 58, pal::kNight1);
    c.fillRect(34, 50, 8, 8, pal::kNight1);
    c.vline(38, 36, 50, pal::kNight2);
    c.set(38, 35, pal::kRed);
    c.shade(38, 35, 3, 3, tinted(pal::kRedDark), 6);
    for (int y = 62; y < kHorizon - 2; y += 5) {
        for (int x = 32; x < 44; x += 3) {
            if (rng.chance(22)) {
                c.set(x, y, pal::kLamp1);
            }
        }
    }
    paintSkyline(c, rng, 0, kWidth, kParapet, {8, 24, pal::kNight1, pal::kNight2, 26});
    // Tiny neon signs on the nearer blocks.
    const struct {
        int x, y, h;
        Rgba tube, glow;
    } signs[] = {{150, 104, 9, pal::kPink, pal::kHair1},
                 {98, 110, 7, pal::kCyan, pal::kNight4},
                 {64, 106, 6, pal::kLime, pal::kNight3},
                 {222, 100, 8, pal::kOrange, pal::kHair1}};
    for (const auto& s : signs) {
        c.shade(s.x + 1, s.y + s.h / 2, 6, s.h, tinted(s.glow), 8);
        c.shade(s.x + 1, s.y + s.h / 2, 6, s.h, {{pal::kNight1, s.glow}, {pal::kNight2, s.glow}}, 6);
        c.fillRect(s.x, s.y, 3, s.h, pal::kNight0);
        c.vline(s.x + 1, s.y + 1, s.y + s.h - 2, s.tube);
    }
}

void paintRooftop(PixelCanvas& c, SeededRandom& rng) {
    c.fillRect(0, kParapet, kWidth, kRoof - kParapet, pal::kStone1);
    c.hline(0, kWidth - 1, kParapet, pal::kStone3);
    c.hline(0, kWidth - 1, kParapet + 1, pal::kStone2);
    for (int x = 10; x < kWidth; x += 22) {
        c.vline(x, kParapet + 1, kRoof - 1, pal::kStone0);
    }
    c.hline(0, kWidth - 1, kRoof, pal::kNight0);
    paintWetGround(c, rng, {0, kRoof + 1, kWidth, kHeight - kRoof - 1}, pal::kNight2, pal::kNight3);
    for (int y = kRoof + 10; y < kHeight; y += 12) {
        c.hline(0, kWidth - 1, y, pal::kNight1);
    }
    // A puddle holding the city's glow.
    c.fillEllipse(196, kRoof + 12, 30, 4, pal::kNight1);
    c.fillEllipse(196, kRoof + 12, 28, 3, pal::kNight3);
    paintReflection(c, rng, 176, kRoof + 10, 6, {pal::kLamp1, pal::kLamp2}, 1);
    paintReflection(c, rng, 210, kRoof + 10, 6, {pal::kPink, pal::kHair1}, 1);
    // Her shadow on the ledge.
    c.hline(kGirlX + 7, kGirlX + 18, kParapet + 2, pal::kStone0);
    // A water tank and a vent on the left of the roof.
    // A wooden water tank on steel legs: staves, hoops and a pointed roof.
    c.fillPolygon({{8, 86}, {22, 74}, {36, 86}}, pal::kNight1);
    c.line(22, 74, 36, 86, pal::kNight3);
    c.fillRect(9, 86, 27, 26, pal::kNight1);
    c.fillRect(30, 86, 6, 26, pal::kNight2);
    for (int x = 12; x < 36; x += 4) {
        c.vline(x, 87, 111, pal::kNight0);
    }
    for (int y : {90, 100, 108}) {
        c.hline(9, 35, y, pal::kStone1);
    }
    c.hline(8, 36, 112, pal::kNight0);
    for (int x : {11, 21, 32}) {
        c.vline(x, 113, kParapet - 1, pal::kNight0);
    }
    c.line(11, 114, 32, 126, pal::kNight0);
    c.fillRect(52, 118, 10, 10, pal::kStone0);
    c.fillRect(50, 116, 14, 3, pal::kStone1);
}

}  // namespace

PixelCanvas paintCover() {
    PixelCanvas c(kWidth, kHeight, pal::kNight0);
    SeededRandom rng(0xc0fe);
    paintNightSky(c, rng, {0, 0, kWidth, kHorizon});
    paintCity(c, rng);
    paintRooftop(c, rng);
    paintGirlFromBehind(c, kGirlX, kGirlFeet - kGirlHeight + 1, true);
    paintRainStreaks(c, rng, {0, 0, kWidth, kHeight}, 70, pal::kNight4);
    paintRainStreaks(c, rng, {0, 70, kWidth, kHeight - 70}, 26, pal::kRain);
    return c;
}

}  // namespace velmor::assetgen
