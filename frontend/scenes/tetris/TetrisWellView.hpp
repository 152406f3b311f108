#pragma once

#include <optional>

#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/scenes/tetris/TetrisBoard.hpp"
#include "frontend/scenes/tetris/TetrisPieces.hpp"

namespace velmor::tetris {

// The well on the canvas: a grey frame, the settled cells with the grid drawn over them, and the falling
// piece above the grid. Each cell is a 7 x 7 square on an 8-pixel pitch.
//
//   TetrisWellView well(layer);         // appends the well group to `layer`
//   well.draw(game.board(), game.currentPiece());
class TetrisWellView {
public:
    static constexpr double X = 80;  // the well's top-left corner on the canvas
    static constexpr double Y = 21;
    static constexpr double PITCH = 8;
    static constexpr double CELL = 7;
    static constexpr double WIDTH = TetrisBoard::COLUMNS * PITCH;
    static constexpr double HEIGHT = TetrisBoard::ROWS * PITCH;

    explicit TetrisWellView(gfx::Node& parent);

    void draw(const TetrisBoard& board, const std::optional<FallingPiece>& piece);

private:
    gfx::Graphics* cells_;
    gfx::Graphics* piece_;
};

}  // namespace velmor::tetris
