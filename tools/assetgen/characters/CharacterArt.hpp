#pragma once

#include <string>

#include "SpriteSheet.hpp"
#include "common/PixelCanvas.hpp"

namespace velmor::assetgen::characters {

// Everything drawn for one character: its sprite sheet and its 100 x 100 portrait.
class CharacterArt {
public:
    virtual ~CharacterArt() = default;
    // Folder under the assets root, e.g. "character/gal".
    virtual std::string folder() const = 0;
    virtual SpriteSheet sheet() const = 0;
    virtual PixelCanvas face() const = 0;
};

}  // namespace velmor::assetgen::characters
