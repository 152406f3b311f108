/*
 * Derives level and fall step from the total row count: 10 rows give level 2 and 950 ms, and level
 * 19 reaches the floor.
 */
#include "frontend/scenes/tetris/TetrisScoring.hpp"

#include <algorithm>

namespace velmor::tetris {

void TetrisScoring::addClearedRows(int rows) {
    if (rows <= 0) return;
    lines_ += rows;
    score_ += ROW_POINTS[static_cast<std::size_t>(std::min(rows, 4))];
    level_ = lines_ / ROWS_PER_LEVEL + 1;
    dropInterval_ = std::max(MIN_DROP_INTERVAL, FIRST_DROP_INTERVAL - (level_ - 1) * DROP_INTERVAL_STEP);
}

}  // namespace velmor::tetris
