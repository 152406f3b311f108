#pragma once

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen {

// Second battle place: a wet crossing under a big, flickering hotel sign. Ground line at y 122; the
// middle stays open for the fighters. 240 x 193.
PixelCanvas paintCrossing();

}  // namespace velmor::assetgen
