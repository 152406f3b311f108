/*
 * Draws the well inside one positioned group, so the drawing code works in coordinates relative to
 * the well's corner. The frame and grid are built once, while each draw call rebuilds the settled
 * cells and the falling piece from the game's current state.
 */
#include "frontend/scenes/tetris/TetrisWellView.hpp"

namespace velmor::tetris {

namespace {

constexpr std::uint32_t FRAME_COLOR = 0x444444;
constexpr std::uint32_t GRID_COLOR = 0x222222;

void addCell(gfx::Graphics& shape, int column, int row) {
    // Column 3, row 2 starts at (24, 16) and ends at (31, 23), one pixel short of the next cell.
    shape.rect(column * TetrisWellView::PITCH, row * TetrisWellView::PITCH, TetrisWellView::CELL,
               TetrisWellView::CELL);
}

void drawGrid(gfx::Graphics& grid) {
    // Includes the closing edge: 11 vertical lines, the last at 80, and below 21 horizontal ones,
    // the last at 160.
    for (int column = 0; column <= TetrisBoard::COLUMNS; ++column) {
        grid.moveTo(column * TetrisWellView::PITCH, 0)
            .lineTo(column * TetrisWellView::PITCH, TetrisWellView::HEIGHT);
    }
    for (int row = 0; row <= TetrisBoard::ROWS; ++row) {
        grid.moveTo(0, row * TetrisWellView::PITCH)
            .lineTo(TetrisWellView::WIDTH, row * TetrisWellView::PITCH);
    }
    grid.stroke({1, GRID_COLOR, 1});
}

}  // namespace

TetrisWellView::TetrisWellView(gfx::Node& parent) {
    auto& group = parent.add<gfx::Container>();
    group.setPosition(X, Y);
    // Lies one pixel outside the well on every side, making it 82 x 162.
    group.add<gfx::Graphics>().rect(-1, -1, WIDTH + 2, HEIGHT + 2).stroke({1, FRAME_COLOR, 1});
    // The order of these additions sets what covers what: cells, then grid, then piece.
    cells_ = &group.add<gfx::Graphics>();
    drawGrid(group.add<gfx::Graphics>());
    piece_ = &group.add<gfx::Graphics>();
}

void TetrisWellView::draw(const TetrisBoard& board, const std::optional<FallingPiece>& piece) {
    // One path per piece type, so the cells take at most seven fills.
    cells_->clear();
    for (int type = 0; type < PIECE_TYPES; ++type) {
        bool any = false;
        for (int row = 0; row < TetrisBoard::ROWS; ++row) {
            for (int column = 0; column < TetrisBoard::COLUMNS; ++column) {
                // Empty cells hold -1 and so match no type.
                if (board.cell(column, row) != type) continue;
                addCell(*cells_, column, row);
                any = true;
            }
        }
        if (any) cells_->fill({PIECE_SHAPES[static_cast<std::size_t>(type)].color, 1});
    }

    // Cleared before the check, so the old piece disappears when there is none to draw.
    piece_->clear();
    if (!piece) return;
    for (const Offset& offset : piece->offsets())
        addCell(*piece_, piece->x + offset.column, piece->y + offset.row);
    piece_->fill({PIECE_SHAPES[static_cast<std::size_t>(piece->type)].color, 1});
}

}  // namespace velmor::tetris
