#pragma once

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen {

// The narrow corner shop: lit shelves, a glowing drinks fridge, the counter with a sleeping cat.
// 240 x 193.
PixelCanvas paintShop();

}  // namespace velmor::assetgen
