#pragma once

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen {

// Title picture: the girl seen from behind on a rooftop, looking out over the rainy city. Wide calm sky
// for the title, calm roof at the bottom for START. 240 x 193.
PixelCanvas paintCover();

}  // namespace velmor::assetgen
