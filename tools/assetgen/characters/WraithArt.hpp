#pragma once

#include "CharacterArt.hpp"

namespace velmor::assetgen::characters {

// Enemy 5, the umbrella wraith: a tall shadow under a broken umbrella, glowing violet, lashing with rain.
class WraithArt : public CharacterArt {
public:
    std::string folder() const override { return "character/enemy5"; }
    SpriteSheet sheet() const override;
    PixelCanvas face() const override;
};

}  // namespace velmor::assetgen::characters
