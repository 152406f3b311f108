#pragma once

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen {

// First battle place: a narrow back alley with fire escapes, opening onto a lit street far behind.
// Ground line at y 122; the middle stays open for the fighters. 240 x 193.
PixelCanvas paintAlley();

}  // namespace velmor::assetgen
