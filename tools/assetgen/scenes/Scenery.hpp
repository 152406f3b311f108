#pragma once

#include "common/PixelCanvas.hpp"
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
    Rgba body;
    Rgba edge;
    int litPercent;
};
void paintSkyline(PixelCanvas& canvas, SeededRandom& rng, int x0, int x1, int baseY,
                  const SkylineStyle& style);
void paintBrickWall(PixelCanvas& canvas, SeededRandom& rng, Rect area, Rgba brick, Rgba mortar, Rgba accent);
// A warm window at night with its frame, cross bar and a hint of what is inside.
void paintWarmWindow(PixelCanvas& canvas, SeededRandom& rng, Rect area);
// Short rain streaks; slant is the horizontal step per four rows (0 for straight down).
void paintRainStreaks(PixelCanvas& canvas, SeededRandom& rng, Rect area, int count, Rgba colour,
                      int slant = 1);
// A wet floor band: the given base colour with a sheen and a few ripples.
void paintWetGround(PixelCanvas& canvas, SeededRandom& rng, Rect area, Rgba base, Rgba sheen);

}  // namespace velmor::assetgen
