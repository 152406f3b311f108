#pragma once

#include "CharacterArt.hpp"

namespace velmor::assetgen::characters {

// Enemy 1, the puddle slime: a jiggling blue-green blob that lunges, and melts away when beaten.
class SlimeArt : public CharacterArt {
public:
    std::string folder() const override { return "character/enemy1"; }
    SpriteSheet sheet() const override;
    PixelCanvas face() const override;
};

}  // namespace velmor::assetgen::characters
