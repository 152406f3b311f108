#pragma once

#include "common/Palette.hpp"
#include "common/Rgba.hpp"

// What the characters are made of: the shared palette's colours, two more hues, and the materials.
namespace velmor::assetgen::characters::colours {

namespace p = velmor::assetgen::palette;

// Two hues the shared palette lacks: the slime's blue-green body and the wraith's violet glow.
constexpr Rgba teal0 = Rgba::hex(0x38c8c0), teal1 = Rgba::hex(0x1f8a94), teal2 = Rgba::hex(0x16506a);
constexpr Rgba violet0 = Rgba::hex(0xc58cff), violet1 = Rgba::hex(0x8a4dd6), violet2 = Rgba::hex(0x4f2a8a);

constexpr Rgba outline = p::NIGHT0;

constexpr Material coat{p::NIGHT4, p::NIGHT3, p::NIGHT2, p::NIGHT1};
constexpr Material scarf{p::PINK, p::RED, p::RED_DARK, p::RED_DARK};
constexpr Material skin{p::SKIN0, p::SKIN0, p::SKIN1, p::SKIN2};
constexpr Material hair{p::HAIR1, p::HAIR0, p::NIGHT0, p::NIGHT0};
constexpr Material tights{p::HAIR1, p::HAIR0, p::NIGHT0, p::NIGHT0};
constexpr Material sneaker{p::WHITE, p::WHITE, p::STEEL0, p::STEEL1};
constexpr Material blade{p::WHITE, p::STEEL0, p::STEEL1, p::STEEL1};

}  // namespace velmor::assetgen::characters::colours
