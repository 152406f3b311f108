#pragma once

#include "Rgba.hpp"

// The game's colours, shared by every generated picture.
namespace velmor::assetgen::palette {

// night, shadow
constexpr Rgba NIGHT0 = Rgba::hex(0x0b0d1a), NIGHT1 = Rgba::hex(0x141a33), NIGHT2 = Rgba::hex(0x1f2747),
               NIGHT3 = Rgba::hex(0x2b355e), NIGHT4 = Rgba::hex(0x3c4a7a);
// wet asphalt, stone
constexpr Rgba STONE0 = Rgba::hex(0x2a2f3d), STONE1 = Rgba::hex(0x3a4152), STONE2 = Rgba::hex(0x4d566b),
               STONE3 = Rgba::hex(0x6a7591), STONE4 = Rgba::hex(0x8c97b3);
// rain, cold light
constexpr Rgba RAIN = Rgba::hex(0xaaddff), RAIN_LIGHT = Rgba::hex(0xd8f0ff), WHITE = Rgba::hex(0xffffff);
// lamp light, warm
constexpr Rgba LAMP0 = Rgba::hex(0xffd27a), LAMP1 = Rgba::hex(0xffb347), LAMP2 = Rgba::hex(0xe07b39),
               LAMP3 = Rgba::hex(0x8a4b2a);
// neon, shared with the interface
constexpr Rgba RED = Rgba::hex(0xff0000), PINK = Rgba::hex(0xff2e63), MAGENTA = Rgba::hex(0xff00aa),
               LIME = Rgba::hex(0xaaff00), CYAN = Rgba::hex(0x00e5ff), ORANGE = Rgba::hex(0xff6600);
// skin
constexpr Rgba SKIN0 = Rgba::hex(0xf2c9a0), SKIN1 = Rgba::hex(0xd9a07a), SKIN2 = Rgba::hex(0xa86a4d);
// hair, dark cloth
constexpr Rgba HAIR0 = Rgba::hex(0x2a1a2e), HAIR1 = Rgba::hex(0x4a2f4f);
// steel
constexpr Rgba STEEL0 = Rgba::hex(0xc9d3e6), STEEL1 = Rgba::hex(0x7c88a3);
// accent red, dark
constexpr Rgba RED_DARK = Rgba::hex(0xa10d1f);

}  // namespace velmor::assetgen::palette
