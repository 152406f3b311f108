#pragma once

#include "CharacterArt.hpp"

namespace velmor::assetgen::characters {

// Enemy 4, the neon brute: big, in a heavy coat, swinging a pipe in a slow overhead smash.
class BruteArt : public CharacterArt {
public:
    std::string folder() const override { return "character/enemy4"; }
    SpriteSheet sheet() const override;
    PixelCanvas face() const override;
};

}  // namespace velmor::assetgen::characters
