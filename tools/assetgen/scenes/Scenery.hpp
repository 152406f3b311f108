#pragma once

#include <cstdint>

#include "PixelCanvas.hpp"
#include "common/SeededRandom.hpp"

namespace velmor::assetgen {

struct Rect {
    int x;
    int y;
    int w;
    int h;
};

// Night sky over the city: darkest at the top, banded and dithered towards the glow of the streets.
void paintNightSky(PixelCanvas& canvas, SeededRandom& rng, Rect area);
// A row of building silhouettes standing on baseY, scattered with lit windows.
struct SkylineStyle {
    int minHeight;
    int maxHeight;
    std::uint32_t body;
    std::uint32_t edge;
    int litPercent;
};
void paintSkyline(PixelCanvas& canvas, SeededRandom& rng, int x0, int x1, int baseY,
                  const SkylineStyle& style);
void paintBrickWall(PixelCanvas& canvas, SeededRandom& rng, Rect area, std::uint32_t brick,
                    std::uint32_t mortar, std::uint32_t accent);
// A warm window at night with its frame, cross bar and a hint of what is inside.
void paintWarmWindow(PixelCanvas& canvas, SeededRandom& rng, Rect area);
// Short rain streaks; slant is the horizontal step per four rows (0 for straight down).
void paintRainStreaks(PixelCanvas& canvas, SeededRandom& rng, Rect area, int count, std::uint32_t colour,
                      int slant = 1);
// A wet floor band: the given base colour with a sheen and a few ripples.
void paintWetGround(PixelCanvas& canvas, SeededRandom& rng, Rect area, std::uint32_t base,
                    std::uint32_t sheen);

}  // namespace velmor::assetgen
