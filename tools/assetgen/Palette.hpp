#pragma once

#include <cstdint>

// The game's colours, shared by every generated picture. 0xRRGGBB.
namespace velmor::assetgen::palette {

// night, shadow
constexpr std::uint32_t kNight0 = 0x0b0d1a, kNight1 = 0x141a33, kNight2 = 0x1f2747, kNight3 = 0x2b355e,
                        kNight4 = 0x3c4a7a;
// wet asphalt, stone
constexpr std::uint32_t kStone0 = 0x2a2f3d, kStone1 = 0x3a4152, kStone2 = 0x4d566b, kStone3 = 0x6a7591,
                        kStone4 = 0x8c97b3;
// rain, cold light
constexpr std::uint32_t kRain = 0xaaddff, kRainLight = 0xd8f0ff, kWhite = 0xffffff;
// lamp light, warm
constexpr std::uint32_t kLamp0 = 0xffd27a, kLamp1 = 0xffb347, kLamp2 = 0xe07b39, kLamp3 = 0x8a4b2a;
// neon, shared with the interface
constexpr std::uint32_t kRed = 0xff0000, kPink = 0xff2e63, kMagenta = 0xff00aa, kLime = 0xaaff00, kCyan = 0x00e5ff,
                        kOrange = 0xff6600;
// skin
constexpr std::uint32_t kSkin0 = 0xf2c9a0, kSkin1 = 0xd9a07a, kSkin2 = 0xa86a4d;
// hair, dark cloth
constexpr std::uint32_t kHair0 = 0x2a1a2e, kHair1 = 0x4a2f4f;
// steel
constexpr std::uint32_t kSteel0 = 0xc9d3e6, kSteel1 = 0x7c88a3;
// accent red, dark
constexpr std::uint32_t kRedDark = 0xa10d1f;

}  // namespace velmor::assetgen::palette
