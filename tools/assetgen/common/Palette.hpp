#pragma once

#include "Rgba.hpp"

// The game's colours, shared by every generated picture.
namespace velmor::assetgen::palette {

// night, shadow
constexpr Rgba kNight0 = Rgba::hex(0x0b0d1a), kNight1 = Rgba::hex(0x141a33), kNight2 = Rgba::hex(0x1f2747),
               kNight3 = Rgba::hex(0x2b355e), kNight4 = Rgba::hex(0x3c4a7a);
// wet asphalt, stone
constexpr Rgba kStone0 = Rgba::hex(0x2a2f3d), kStone1 = Rgba::hex(0x3a4152), kStone2 = Rgba::hex(0x4d566b),
               kStone3 = Rgba::hex(0x6a7591), kStone4 = Rgba::hex(0x8c97b3);
// rain, cold light
constexpr Rgba kRain = Rgba::hex(0xaaddff), kRainLight = Rgba::hex(0xd8f0ff), kWhite = Rgba::hex(0xffffff);
// lamp light, warm
constexpr Rgba kLamp0 = Rgba::hex(0xffd27a), kLamp1 = Rgba::hex(0xffb347), kLamp2 = Rgba::hex(0xe07b39),
               kLamp3 = Rgba::hex(0x8a4b2a);
// neon, shared with the interface
constexpr Rgba kRed = Rgba::hex(0xff0000), kPink = Rgba::hex(0xff2e63), kMagenta = Rgba::hex(0xff00aa),
               kLime = Rgba::hex(0xaaff00), kCyan = Rgba::hex(0x00e5ff), kOrange = Rgba::hex(0xff6600);
// skin
constexpr Rgba kSkin0 = Rgba::hex(0xf2c9a0), kSkin1 = Rgba::hex(0xd9a07a), kSkin2 = Rgba::hex(0xa86a4d);
// hair, dark cloth
constexpr Rgba kHair0 = Rgba::hex(0x2a1a2e), kHair1 = Rgba::hex(0x4a2f4f);
// steel
constexpr Rgba kSteel0 = Rgba::hex(0xc9d3e6), kSteel1 = Rgba::hex(0x7c88a3);
// accent red, dark
constexpr Rgba kRedDark = Rgba::hex(0xa10d1f);

}  // namespace velmor::assetgen::palette
