#pragma once

#include "Palette.hpp"
#include "common/Rgba.hpp"

// The shared palette as drawing colours, and the materials the characters are made of.
namespace velmor::assetgen::characters::colours {

namespace p = velmor::assetgen::palette;

constexpr Rgba night0 = Rgba::hex(p::kNight0), night1 = Rgba::hex(p::kNight1), night2 = Rgba::hex(p::kNight2),
               night3 = Rgba::hex(p::kNight3), night4 = Rgba::hex(p::kNight4);
constexpr Rgba stone0 = Rgba::hex(p::kStone0), stone1 = Rgba::hex(p::kStone1), stone2 = Rgba::hex(p::kStone2),
               stone3 = Rgba::hex(p::kStone3), stone4 = Rgba::hex(p::kStone4);
constexpr Rgba rain = Rgba::hex(p::kRain), rainLight = Rgba::hex(p::kRainLight), white = Rgba::hex(p::kWhite);
constexpr Rgba lamp0 = Rgba::hex(p::kLamp0), lamp1 = Rgba::hex(p::kLamp1), lamp2 = Rgba::hex(p::kLamp2),
               lamp3 = Rgba::hex(p::kLamp3);
constexpr Rgba red = Rgba::hex(p::kRed), pink = Rgba::hex(p::kPink), magenta = Rgba::hex(p::kMagenta),
               lime = Rgba::hex(p::kLime), cyan = Rgba::hex(p::kCyan), orange = Rgba::hex(p::kOrange);
constexpr Rgba skin0 = Rgba::hex(p::kSkin0), skin1 = Rgba::hex(p::kSkin1), skin2 = Rgba::hex(p::kSkin2);
constexpr Rgba hair0 = Rgba::hex(p::kHair0), hair1 = Rgba::hex(p::kHair1);
constexpr Rgba steel0 = Rgba::hex(p::kSteel0), steel1 = Rgba::hex(p::kSteel1);
constexpr Rgba redDark = Rgba::hex(p::kRedDark);

// Two hues the shared palette lacks: the slime's blue-green body and the wraith's violet glow.
constexpr Rgba teal0 = Rgba::hex(0x38c8c0), teal1 = Rgba::hex(0x1f8a94), teal2 = Rgba::hex(0x16506a);
constexpr Rgba violet0 = Rgba::hex(0xc58cff), violet1 = Rgba::hex(0x8a4dd6), violet2 = Rgba::hex(0x4f2a8a);

constexpr Rgba outline = night0;

constexpr Material coat{night4, night3, night2, night1};
constexpr Material scarf{pink, red, redDark, redDark};
constexpr Material skin{skin0, skin0, skin1, skin2};
constexpr Material hair{hair1, hair0, night0, night0};
constexpr Material tights{hair1, hair0, night0, night0};
constexpr Material sneaker{white, white, steel0, steel1};
constexpr Material blade{white, steel0, steel1, steel1};

}  // namespace velmor::assetgen::characters::colours
