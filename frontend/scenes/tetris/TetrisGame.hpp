#pragma once

#include <functional>
#include <optional>

#include "frontend/runtime/Random.hpp"
#include "frontend/scenes/tetris/TetrisBoard.hpp"
#include "frontend/scenes/tetris/TetrisPieces.hpp"
#include "frontend/scenes/tetris/TetrisScoring.hpp"

namespace velmor::tetris {

// The rules of the falling-block game, without any drawing: pieces of a uniformly drawn type appear at
// column 4 of the top row, fall one row per fall step, move and turn on the player's actions (no wall
// kicks), settle when they cannot fall, and the game ends when a new piece finds no room.
//
//   TetrisGame game(random);
//   game.setOnGameOver([&] { store(game.scoring().score()); });
//   game.start();
//   game.advance(16.7);                 // per frame, in milliseconds
//   game.act(TetrisGame::Action::Rotate);
class TetrisGame {
public:
    enum class State { Start, Playing, GameOver };
    enum class Action { MoveLeft, MoveRight, SoftDrop, Rotate, HardDrop };

    static constexpr int SPAWN_COLUMN = TetrisBoard::COLUMNS / 2 - 1;

    explicit TetrisGame(Random& random) : random_(random) {}

    // Called when a game ends, after the state has become GameOver.
    void setOnGameOver(std::function<void()> onGameOver) { onGameOver_ = std::move(onGameOver); }

    // The start screen: an empty well and no piece. The last game's score, level and rows stay.
    void showStart();
    // A new game: everything reset, the first piece in the well.
    void start();
    // Gravity: after each full fall step the piece falls one row, or settles when it cannot. The time
    // past the step is dropped, not carried into the next one.
    void advance(double milliseconds);
    // Does nothing unless a game is being played.
    void act(Action action);

    State state() const { return state_; }
    const TetrisBoard& board() const { return board_; }
    // For setting up positions.
    TetrisBoard& board() { return board_; }
    const std::optional<FallingPiece>& currentPiece() const { return piece_; }
    const TetrisScoring& scoring() const { return scoring_; }
    double dropTimer() const { return dropTimer_; }

private:
    bool tryMove(const FallingPiece& moved);
    void hardDrop();
    void lockPiece();
    void spawn();

    Random& random_;
    std::function<void()> onGameOver_;
    State state_ = State::Start;
    TetrisBoard board_;
    std::optional<FallingPiece> piece_;
    TetrisScoring scoring_;
    double dropTimer_ = 0;
};

}  // namespace velmor::tetris
