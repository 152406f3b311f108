#pragma once

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen {

// The quiet scene: the girl sheltering under a shop awning, a warm window behind her, rain falling
// from the awning's edge in front. 240 x 193.
PixelCanvas paintIdleScene();

}  // namespace velmor::assetgen
