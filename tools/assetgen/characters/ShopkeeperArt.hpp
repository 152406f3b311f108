#pragma once

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen::characters {

// The owner of the narrow corner shop: a friendly face for the shop's greeting.
class ShopkeeperArt {
public:
    static constexpr const char* FACE_PATH = "shop/face.png";
    PixelCanvas face() const;
};

}  // namespace velmor::assetgen::characters
