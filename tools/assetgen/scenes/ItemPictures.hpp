#pragma once

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen {

// The six shop items, each at its own size on a transparent ground. The room draws them smaller, so
// every one is built from bold shapes that survive being scaled down.
PixelCanvas paintPowerCell();   // 30 x 16
PixelCanvas paintRadio();       // 50 x 48
PixelCanvas paintPc();          // 65 x 64
PixelCanvas paintDoll();        // 50 x 59
PixelCanvas paintFigure();      // 30 x 54
PixelCanvas paintSkateboard();  // 70 x 22

}  // namespace velmor::assetgen
