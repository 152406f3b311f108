#pragma once

#include "common/Palette.hpp"
#include "common/Rgba.hpp"

// What the characters are made of: the shared palette's colours, two more hues, and the materials.
namespace velmor::assetgen::characters::colours {

namespace p = velmor::assetgen::palette;

// Two hues the shared palette lacks: the slime's blue-green body and the wraith's violet glow.
constexpr Rgba teal0 = Rgba::hex(0x38c8c0), teal1 = Rgba::hex(0x1f8a94), teal2 = Rgba::hex(0x16506a);
constexpr Rgba violet0 = Rgba::hex(0xc58cff), violet1 = Rgba::hex(0x8a4dd6), violet2 = Rgba::hex(0x4f2a8a);

constexpr Rgba outline = p::kNight0;

constexpr Material coat{p::kNight4, p::kNight3, p::kNight2, p::kNight1};
constexpr Material scarf{p::kPink, p::kRed, p::kRedDark, p::kRedDark};
constexpr Material skin{p::kSkin0, p::kSkin0, p::kSkin1, p::kSkin2};
constexpr Material hair{p::kHair1, p::kHair0, p::kNight0, p::kNight0};
constexpr Material tights{p::kHair1, p::kHair0, p::kNight0, p::kNight0};
constexpr Material sneaker{p::kWhite, p::kWhite, p::kSteel0, p::kSteel1};
constexpr Material blade{p::kWhite, p::kSteel0, p::kSteel1, p::kSteel1};

}  // namespace velmor::assetgen::characters::colours
