/*
 * Provides the colour replacement tables that scenes hand to a canvas to light an area, and paints
 * lights mirrored in wet ground. A table changes only the colours it names, so details in other
 * colours keep their look under the light. The fixed tables are built once and shared by
 * reference, while a tinted one depends on its argument and is returned as a new value.
 */
#include "Lighting.hpp"

#include "common/Palette.hpp"

namespace velmor::assetgen {

namespace pal = palette;

const Swaps& lift() {
    static const Swaps swaps = {
        {pal::NIGHT0, pal::NIGHT1}, {pal::NIGHT1, pal::NIGHT2}, {pal::NIGHT2, pal::NIGHT3},
        {pal::NIGHT3, pal::NIGHT4}, {pal::STONE0, pal::STONE1}, {pal::STONE1, pal::STONE2},
        {pal::STONE2, pal::STONE3}, {pal::STONE3, pal::STONE4}, {pal::HAIR0, pal::HAIR1}};
    return swaps;
}

const Swaps& warmLight() {
    static const Swaps swaps = {{pal::STONE0, pal::LAMP3}, {pal::STONE1, pal::LAMP3},
                                {pal::STONE2, pal::LAMP3}, {pal::NIGHT2, pal::LAMP3},
                                {pal::NIGHT3, pal::LAMP3}, {pal::STONE3, pal::LAMP2},
                                {pal::STONE4, pal::LAMP1}};
    return swaps;
}

Swaps tinted(Rgba tint) {
    return {{pal::STONE0, tint},
            {pal::STONE1, tint},
            {pal::STONE2, tint},
            {pal::NIGHT2, tint},
            {pal::NIGHT1, tint}};
}

void paintReflection(PixelCanvas& c, SeededRandom& rng, int x, int y0, int length,
                     const std::vector<Rgba>& ramp, int maxHalfWidth) {
    for (int i = 0; i < length; ++i) {
        // Splits the length evenly among the colours, so the ramp must not be empty. With 14 rows
        // and 3 colours, rows 0 to 4 take the first, 5 to 9 the second and 10 to 13 the third,
        // while the chance of a dash drops from 80 to 34.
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
