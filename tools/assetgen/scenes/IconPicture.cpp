#include "IconPicture.hpp"

#include "GirlFigure.hpp"
#include "Scenery.hpp"
#include "common/Palette.hpp"

namespace velmor::assetgen {

namespace {

namespace pal = palette;

constexpr int kSize = 64, kCorner = 9;

bool insidePlate(int x, int y) {
    const int cx = x < kCorner ? kCorner : x >= kSize - kCorner ? kSize - 1 - kCorner : x;
    const int cy = y < kCorner ? kCorner : y >= kSize - kCorner ? kSize - 1 - kCorner : y;
    const int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= kCorner * kCorner;
}

}  // namespace

PixelCanvas paintIcon() {
    PixelCanvas c(kSize, kSize);
    SeededRandom rng(0x1c0);
    PixelCanvas plate(kSize, kSize, pal::kNight0);
    paintNightSky(plate, rng, {0, 0, kSize, kSize});
    paintRainStreaks(plate, rng, {0, 0, kSize, kSize}, 22, pal::kNight4);
    paintRainStreaks(plate, rng, {0, 0, kSize, kSize}, 8, pal::kRain);
    // A glow of streetlight behind her head.
    plate.shade(34, 26, 26, 22,
                {{pal::kNight0, pal::kNight1},
                 {pal::kNight1, pal::kNight2},
                 {pal::kNight2, pal::kNight3},
                 {pal::kNight3, pal::kNight4}},
                8);
    // Head and shoulders of the small figure, doubled.
    PixelCanvas girl(kGirlWidth, kGirlHeight);
    paintGirlFacing(girl, 0, 0);
    plate.blitRegion(girl, 2, 0, 23, 30, 6, 6, 2);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!insidePlate(x, y)) {
                continue;
            }
            const bool rim = !insidePlate(x - 2, y) || !insidePlate(x + 2, y) || !insidePlate(x, y - 2) ||
                             !insidePlate(x, y + 2);
            c.set(x, y, rim ? pal::kRed : plate.at(x, y));
        }
    }
    return c;
}

}  // namespace velmor::assetgen
