#pragma once

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen {

// The heroine as a small still figure (25 x 46, like her sprite): dark bob with a red clip, long red
// scarf, navy knee-length coat, white sneakers, sword on her back. (x, y) is the top-left corner.
void paintGirlFacing(PixelCanvas& canvas, int x, int y);
void paintGirlFromBehind(PixelCanvas& canvas, int x, int y, bool mirror = false);

constexpr int GIRL_WIDTH = 25, GIRL_HEIGHT = 46;

}  // namespace velmor::assetgen
