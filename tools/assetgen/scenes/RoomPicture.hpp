#pragma once

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen {

constexpr int ROOM_FRAMES = 37;

// What she sees through her window: the block across the street at night. 240 x 193, opaque.
PixelCanvas paintRoomView();
// Her room, one frame of the gentle loop (lamp flicker, steam from a cup, the curtain breathing).
// The window glass is transparent. 240 x 192.
PixelCanvas paintRoomFrame(int frame);
// All frames side by side, frame i at x 240 i: 8880 x 192.
PixelCanvas paintRoomStrip();

}  // namespace velmor::assetgen
