#pragma once

#include <array>
#include <vector>

#include "frontend/gfx/Sprite.hpp"
#include "frontend/gfx/Texture.hpp"

namespace velmor {

// The room's animation cut in two around its window, so that a frame in which only the rain behind the
// window moved lays over the rain only the window, not the whole room. The window is the smallest
// rectangle that holds every pixel of any frame that is not fully opaque; the walls are the rest of each
// frame, opaque throughout. The walls drawn below the rain and the window above it give the pixels of the
// whole frame laid over the rain, as long as the rain is drawn only in the window.
//
//   RoomPicture picture(strip, frameCount, {240, 192});  // frame i is the strip's i-th 240 x 192 area
//   picture.addWalls(layer);
//   layer.add<gfx::Container>();                         // the rain, drawn only in picture.window()
//   picture.addWindow(layer);
//   picture.show(frame);
class RoomPicture {
public:
    // Reads the strip's pixels, which must be loaded.
    RoomPicture(const gfx::Texture& strip, int frameCount, gfx::Point frameSize);

    void addWalls(gfx::Node& layer);
    void addWindow(gfx::Node& layer);
    void show(int frame);
    // In the frame's own pixels.
    const gfx::Rect& window() const { return pieces_[WINDOW]; }

private:
    static constexpr std::size_t PIECES = 5;
    static constexpr std::size_t WINDOW = PIECES - 1;

    void addPiece(gfx::Node& layer, std::size_t piece);

    // The four walls around the window (some may be empty), then the window.
    std::array<gfx::Rect, PIECES> pieces_{};
    std::vector<std::array<gfx::TextureFrame, PIECES>> frames_;
    std::array<gfx::Sprite*, PIECES> sprites_{};
};

}  // namespace velmor
