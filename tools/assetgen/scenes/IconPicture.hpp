#pragma once

#include <array>

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen {

// The sizes of the application icon: the window uses the 64, the desktop all of them.
inline constexpr std::array<int, 5> ICON_SIZES = {32, 48, 64, 128, 256};

// The application icon, `size` x `size` (one of ICON_SIZES) with transparent corners: her face and scarf
// on a rainy night plate with the game's red rim. The small sizes are painted pixel for pixel; the large
// ones enlarge the 64 by whole pixels, so every size stays crisp.
PixelCanvas paintIcon(int size);

}  // namespace velmor::assetgen
