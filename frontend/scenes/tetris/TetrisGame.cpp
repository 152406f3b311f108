/*
 * Runs a game as a small state machine in which each move is tried on a changed copy of the piece
 * and adopted if the board has room. A piece that cannot fall is locked, full rows are scored and
 * the next piece appears, or the game ends. While the state is Playing there is a piece, so
 * checking the state is enough before using it.
 */
#include "frontend/scenes/tetris/TetrisGame.hpp"

namespace velmor::tetris {

void TetrisGame::showStart() {
    state_ = State::Start;
    board_.clear();
    piece_.reset();
}

void TetrisGame::start() {
    // Set before spawn, which may change it to GameOver.
    state_ = State::Playing;
    scoring_.reset();
    dropTimer_ = 0;
    board_.clear();
    spawn();
}

void TetrisGame::advance(double milliseconds) {
    if (state_ != State::Playing) return;
    dropTimer_ += milliseconds;
    if (dropTimer_ < scoring_.dropInterval()) return;
    // One call moves the piece at most one row: 2500 ms at level 1 still counts as a single step.
    dropTimer_ = 0;
    if (!tryMove(piece_->movedBy(0, 1))) lockPiece();
}

void TetrisGame::act(Action action) {
    if (state_ != State::Playing) return;
    switch (action) {
        case Action::MoveLeft:
            tryMove(piece_->movedBy(-1, 0));
            break;
        case Action::MoveRight:
            tryMove(piece_->movedBy(1, 0));
            break;
        case Action::SoftDrop:
            // A soft drop onto the stack does not settle the piece; it only restarts the fall step.
            tryMove(piece_->movedBy(0, 1));
            dropTimer_ = 0;
            break;
        case Action::Rotate:
            tryMove(piece_->turned());
            break;
        case Action::HardDrop:
            hardDrop();
            break;
    }
}

bool TetrisGame::tryMove(const FallingPiece& moved) {
    if (board_.collides(moved)) return false;
    piece_ = moved;
    return true;
}

void TetrisGame::hardDrop() {
    while (tryMove(piece_->movedBy(0, 1))) {
    }
    lockPiece();
}

void TetrisGame::lockPiece() {
    board_.lock(*piece_);
    // Scored before spawn, because spawn may report the game over and the listener reads the final
    // score.
    scoring_.addClearedRows(board_.clearFullRows());
    spawn();
}

void TetrisGame::spawn() {
    const FallingPiece piece{random_.pick(PIECE_TYPES), 0, SPAWN_COLUMN, 0};
    if (!board_.collides(piece)) {
        piece_ = piece;
        return;
    }
    state_ = State::GameOver;
    piece_.reset();
    if (onGameOver_) onGameOver_();
}

}  // namespace velmor::tetris
