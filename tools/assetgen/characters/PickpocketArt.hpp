#pragma once

#include "CharacterArt.hpp"

namespace velmor::assetgen::characters {

// Enemy 3, the hooded pickpocket: human-sized, hunched, quick with a knife.
class PickpocketArt : public CharacterArt {
public:
    std::string folder() const override { return "character/enemy3"; }
    SpriteSheet sheet() const override;
    PixelCanvas face() const override;
};

}  // namespace velmor::assetgen::characters
