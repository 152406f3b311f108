#include "CoverPicture.hpp"

#include "GirlFigure.hpp"
#include "Lighting.hpp"
#include "Palette.hpp"
#include "Scenery.hpp"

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
    c.plot(38, 35, pal::kRed);
    c.shade(38, 35, 3, 3, tinted(pal::kRedDark), 6);
    for (int y = 62; y < kHorizon - 2; y += 5) {
        for (int x = 32; x < 44; x += 3) {
            if (rng.chance(22)) {
                c.plot(x, y, pal::kLamp1);
            }
        }
    }
    paintSkyline(c, rng, 0, kWidth, kParapet, {8, 24, pal::kNight1, pal::kNight2, 26});
    // Tiny neon signs on the nearer blocks.
    c.fillRect(150, 112, 5, 2, pal::kPink);
    c.fillRect(98, 116, 4, 2, pal::kCyan);
    c.fillRect(12, 114, 6, 2, pal::kLime);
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
    c.fillRect(6, 96, 34, 30, pal::kNight1);
    c.fillEllipse(23, 96, 17, 4, pal::kNight2);
    for (int y = 102; y < 126; y += 6) {
        c.hline(6, 39, y, pal::kNight0);
    }
    c.fillRect(10, 126, 3, kParapet - 126, pal::kNight0);
    c.fillRect(33, 126, 3, kParapet - 126, pal::kNight0);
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
