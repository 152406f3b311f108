#pragma once

#include <string>
#include <vector>

#include "common/PixelCanvas.hpp"

namespace velmor::assetgen::characters {

constexpr int FRAME_WIDTH = 192;
constexpr int FRAME_HEIGHT = 96;
// Feet rest on this row's upper edge: the sprite's centre is 22 px above the ground it stands on.
constexpr int GROUND_Y = 70;
constexpr double CENTRE_X = 96;

// One named run of frames, in the order the frames are laid out.
struct Animation {
    std::string name;
    std::vector<PixelCanvas> frames;
};

// One row of 192 x 96 frames with its metadata: tags in `tagOrder`, 1-based inclusive ranges, 6 fps.
struct SpriteSheet {
    std::vector<Animation> animations;
    std::vector<std::string> tagOrder;

    // A sheet tagged in the order its animations are laid out.
    static SpriteSheet inLayoutOrder(std::vector<Animation> animations);
    int frameCount() const;
    PixelCanvas picture() const;
    std::string metadata() const;
    // Writes main.png and main.json into the folder.
    void write(const std::string& folder) const;
};

}  // namespace velmor::assetgen::characters
