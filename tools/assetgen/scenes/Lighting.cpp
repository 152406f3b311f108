#include "Lighting.hpp"

#include "common/Palette.hpp"

namespace velmor::assetgen {

namespace pal = palette;

const Swaps& lift() {
    static const Swaps swaps = {
        {pal::kNight0, pal::kNight1}, {pal::kNight1, pal::kNight2}, {pal::kNight2, pal::kNight3},
        {pal::kNight3, pal::kNight4}, {pal::kStone0, pal::kStone1}, {pal::kStone1, pal::kStone2},
        {pal::kStone2, pal::kStone3}, {pal::kStone3, pal::kStone4}, {pal::kHair0, pal::kHair1}};
    return swaps;
}

const Swaps& warmLight() {
    static const Swaps swaps = {{pal::kStone0, pal::kLamp3}, {pal::kStone1, pal::kLamp3},
                                {pal::kStone2, pal::kLamp3}, {pal::kNight2, pal::kLamp3},
                                {pal::kNight3, pal::kLamp3}, {pal::kStone3, pal::kLamp2},
                                {pal::kStone4, pal::kLamp1}};
    return swaps;
}

Swaps tinted(Rgba tint) {
    return {{pal::kStone0, tint},
            {pal::kStone1, tint},
            {pal::kStone2, tint},
            {pal::kNight2, tint},
            {pal::kNight1, tint}};
}

void paintReflection(PixelCanvas& c, SeededRandom& rng, int x, int y0, int length,
                     const std::vector<Rgba>& ramp, int maxHalfWidth) {
    for (int i = 0; i < length; ++i) {
        const int band = i * static_cast<int>(ramp.size()) / length;
        if (!rng.chance(80 - 50 * i / length)) {
            continue;
        }
        const int half = rng.integer(0, maxHalfWidth - maxHalfWidth * i / length);
        const int shift = rng.integer(-1, 1);
        c.hline(x - half + shift, x + half + shift, y0 + i, ramp[band]);
    }
}

}  // namespace velmor::assetgen
