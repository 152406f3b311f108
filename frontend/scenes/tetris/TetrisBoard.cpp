/*
 * Keeps the settled cells as a grid of type numbers, which pieces are tested against, written into
 * and cleared from. The lock step writes without checking for overlap, so a position should have
 * passed the collision test first.
 */
#include "frontend/scenes/tetris/TetrisBoard.hpp"

#include <algorithm>

namespace velmor::tetris {

void TetrisBoard::clear() {
    for (auto& row : cells_) row.fill(EMPTY);
}

bool TetrisBoard::collides(const FallingPiece& piece) const {
    return std::ranges::any_of(piece.offsets(), [&](const Offset& offset) {
        const int column = piece.x + offset.column;
        const int row = piece.y + offset.row;
        if (column < 0 || column >= COLUMNS || row >= ROWS) return true;
        // Rows above the top must be sorted out before the lookup, as a negative row would index
        // outside the array.
        return row >= 0 && cell(column, row) != EMPTY;
    });
}

void TetrisBoard::lock(const FallingPiece& piece) {
    for (const Offset& offset : piece.offsets()) {
        const int column = piece.x + offset.column;
        const int row = piece.y + offset.row;
        if (row >= 0 && row < ROWS && column >= 0 && column < COLUMNS) setCell(column, row, piece.type);
    }
}

int TetrisBoard::clearFullRows() {
    int removed = 0;
    // The row that slides into a removed one's place is looked at again.
    for (int row = ROWS - 1; row >= 0;) {
        if (!isFull(row)) {
            --row;
            continue;
        }
        // Moves rows 0 to row - 1 down by one, over the full row. Working backwards, each row is
        // read before it is overwritten: with row 19 full, 18 goes to 19, then 17 to 18.
        std::move_backward(cells_.begin(), cells_.begin() + row, cells_.begin() + row + 1);
        cells_.front().fill(EMPTY);
        ++removed;
    }
    return removed;
}

bool TetrisBoard::isFull(int row) const {
    return std::ranges::none_of(cells_[index(row)], [](int type) { return type == EMPTY; });
}

}  // namespace velmor::tetris
