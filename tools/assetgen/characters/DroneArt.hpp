#pragma once

#include "CharacterArt.hpp"

namespace velmor::assetgen::characters {

// Enemy 2, the stray drone: a small hovering robot with one red eye that strikes with a spark.
class DroneArt : public CharacterArt {
public:
    std::string folder() const override { return "character/enemy2"; }
    SpriteSheet sheet() const override;
    PixelCanvas face() const override;
};

}  // namespace velmor::assetgen::characters
