#pragma once

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen {

// The night street seen from above, road running top to bottom, 240 x 507. Its last row continues into
// its first, so the game can scroll it endlessly.
PixelCanvas paintStreet();

}  // namespace velmor::assetgen
