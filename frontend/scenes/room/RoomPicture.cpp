/*
 * Finds one window rectangle shared by all frames, then cuts each frame into the same five pieces:
 * four walls and the window. The add methods create a sprite per non-empty piece, and show swaps
 * the pieces of another frame into the sprites that exist. Cutting at fixed places means the
 * sprites never have to move.
 */
#include "frontend/scenes/room/RoomPicture.hpp"

namespace velmor {

RoomPicture::RoomPicture(const gfx::Texture& strip, int frameCount, gfx::Point frameSize) {
    const auto frameArea = [&](int frame) {
        return gfx::Rect{frameSize.x * frame, 0, frameSize.x, frameSize.y};
    };
    gfx::Rect window;
    for (int frame = 0; frame < frameCount; ++frame) {
        const gfx::Rect area = frameArea(frame);
        const gfx::Rect seeThrough = strip.seeThroughAround(area);
        // Moved from strip to frame coordinates: with frames 240 wide, x = 500 in frame 2 becomes
        // 20.
        window = window.united({seeThrough.x - area.x, seeThrough.y, seeThrough.width, seeThrough.height});
    }
    // For a 240 x 192 frame and a window at (60, 40) of 100 x 80, the walls are 240 x 40 above,
    // 240 x 72 below, 60 x 80 left and 80 x 80 right. Without a window, top is the frame's height,
    // so the first wall is the whole frame.
    const double right = window.empty() ? frameSize.x : window.right();
    const double bottom = window.empty() ? frameSize.y : window.bottom();
    const double top = window.empty() ? frameSize.y : window.y;
    pieces_ = {gfx::Rect{0, 0, frameSize.x, top},
               {0, bottom, frameSize.x, frameSize.y - bottom},
               {0, top, window.x, bottom - top},
               {right, top, frameSize.x - right, bottom - top},
               window};
    frames_.reserve(static_cast<std::size_t>(frameCount));
    for (int frame = 0; frame < frameCount; ++frame) {
        const gfx::Rect area = frameArea(frame);
        auto& pieces = frames_.emplace_back();
        for (std::size_t piece = 0; piece < PIECES; ++piece) {
            const gfx::Rect& cut = pieces_[piece];
            if (!cut.empty()) pieces[piece] = strip.frame({area.x + cut.x, cut.y, cut.width, cut.height});
        }
    }
}

void RoomPicture::addWalls(gfx::Node& layer) {
    for (std::size_t piece = 0; piece < WINDOW; ++piece) addPiece(layer, piece);
}

void RoomPicture::addWindow(gfx::Node& layer) {
    addPiece(layer, WINDOW);
}

void RoomPicture::addPiece(gfx::Node& layer, std::size_t piece) {
    const gfx::Rect& cut = pieces_[piece];
    if (cut.empty() || frames_.empty()) return;
    sprites_[piece] = &layer.add<gfx::Sprite>(frames_.front()[piece]);
    sprites_[piece]->setPosition(cut.x, cut.y);
}

void RoomPicture::show(int frame) {
    // A frame number out of range, negative ones included, throws std::out_of_range.
    const auto& pieces = frames_.at(static_cast<std::size_t>(frame));
    for (std::size_t piece = 0; piece < PIECES; ++piece) {
        if (sprites_[piece] != nullptr) sprites_[piece]->setFrame(pieces[piece]);
    }
}

}  // namespace velmor
