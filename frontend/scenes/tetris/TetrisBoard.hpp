#pragma once

#include <array>

#include "frontend/scenes/tetris/TetrisPieces.hpp"

namespace velmor::tetris {

// The well: 20 rows of 10 cells, row 0 at the top. A cell is EMPTY or holds the type of the piece that
// settled there. Rows above the top are free, so a piece may stick out above the well.
class TetrisBoard {
public:
    static constexpr int COLUMNS = 10;
    static constexpr int ROWS = 20;
    static constexpr int EMPTY = -1;

    TetrisBoard() { clear(); }

    void clear();
    int cell(int column, int row) const { return cells_[index(row)][index(column)]; }
    void setCell(int column, int row, int type) { cells_[index(row)][index(column)] = type; }

    // Whether the piece leaves the well at either side or the bottom, or overlaps a settled cell.
    bool collides(const FallingPiece& piece) const;
    // Settles the piece's cells that lie inside the well.
    void lock(const FallingPiece& piece);
    // Removes every full row, the rows above sliding down, and returns how many went.
    int clearFullRows();

private:
    static std::size_t index(int value) { return static_cast<std::size_t>(value); }
    bool isFull(int row) const;

    std::array<std::array<int, COLUMNS>, ROWS> cells_;
};

}  // namespace velmor::tetris
