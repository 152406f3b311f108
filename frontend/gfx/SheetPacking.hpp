#pragma once

#include <vector>

#include "frontend/gfx/Texture.hpp"

namespace velmor::gfx {

// A sprite sheet's frames cut to their ink and laid side by side in one smaller picture: a character's frames
// are mostly empty, and the packed picture holds a fraction of the sheet's pixels.
//
// Drawn at its own size, mirrored or not, on whole pixels or between them, a packed frame gives exactly the
// pixels of its frame of the sheet: it keeps two transparent pixels around its ink, where a drawn edge may fall
// between pixels, and two more of the sheet's pixels around those for the sampler to read, and it lies against
// the packed picture's edges where the sheet's frame lies against the sheet's, which are padded. Stretched, or
// shrunk down to a third, it may differ by a step of the sampler's weights, whose rounding is centred on the
// smaller rectangle drawn.
struct PackedSheet {
    struct Frame {
        Rect area;  // in the packed picture
        TextureFrame::Trim trim;
    };

    Texture picture;
    std::vector<Frame> frames;
};

// The frames of `frameWidth` x `frameHeight` along the top of `sheet`, left to right; columns beyond the last
// whole frame, and rows below the frames, are left out. A frame without ink keeps one transparent pixel.
// `sheet` must be resident.
PackedSheet packSheet(const Texture& sheet, int frameWidth, int frameHeight);

}  // namespace velmor::gfx
