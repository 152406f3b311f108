#pragma once

#include <vector>

#include "SpriteSheet.hpp"
#include "common/PixelCanvas.hpp"

namespace velmor::assetgen::characters {

// Contact pictures for looking at the art: every frame enlarged on a dark ground, and the frames at 1x
// over a street-like background.
class Preview {
public:
    // The part of a frame shown: x, y, width, height.
    struct Crop {
        int x, y, w, h;
    };
    static constexpr Crop WIDE{40, 0, 112, 76};
    static constexpr Crop CLOSE{48, 0, 96, 76};

    // Each sheet becomes rows of frames, cropped, scaled `scale` times.
    static PixelCanvas sheets(const std::vector<const SpriteSheet*>& sheets, Crop crop, int scale,
                              int perRow);
    // One animation's frames, cropped and enlarged.
    static PixelCanvas animation(const Animation& animation, Crop crop, int scale, int perRow);
    static PixelCanvas faces(const std::vector<PixelCanvas>& faces);
    // The frames at 1x on a dark wet street, as the game shows them.
    static PixelCanvas street(const std::vector<const SpriteSheet*>& sheets);
};

}  // namespace velmor::assetgen::characters
