#pragma once

#include "CharacterArt.hpp"

namespace velmor::assetgen::characters {

// The heroine: walking towards the viewer, idle, sword stance and strike facing left, and her fall.
class GirlArt : public CharacterArt {
public:
    std::string folder() const override { return "character/gal"; }
    SpriteSheet sheet() const override;
    PixelCanvas face() const override;
};

}  // namespace velmor::assetgen::characters
