#pragma once

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen {

// The application icon, 64 x 64 with transparent corners: her face and scarf on a rainy night plate
// with the game's red rim.
PixelCanvas paintIcon();

}  // namespace velmor::assetgen
