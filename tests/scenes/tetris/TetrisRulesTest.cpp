/*
 * Checks the rules of the game from the bottom up: the piece shapes, the well, the scoring and
 * then a whole game without any drawing. The game tests script each piece through ScriptedRandom,
 * and a draw has to be pushed before the start or the drop that spawns its piece. Wells are
 * written as strings for the bottom rows, with row 0 at the top and row 19 on the floor. Time
 * passes only through advance(), in milliseconds, so the tests can stop 1 ms before a fall step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frontend/scenes/tetris/TetrisBoard.hpp"
#include "frontend/scenes/tetris/TetrisGame.hpp"
#include "frontend/scenes/tetris/TetrisPieces.hpp"
#include "frontend/scenes/tetris/TetrisScoring.hpp"
#include "tests/support/ScriptedRandom.hpp"

namespace velmor::tetris {
namespace {

using Action = TetrisGame::Action;
using State = TetrisGame::State;

// Piece types as numbers. A settled cell holds the type of its piece, so the same constants also
// serve as expected cell values.
constexpr int I = 0, O = 1, T = 2;

// The draw that spawns a piece of `type`.
double drawOf(int type) {
    // The half puts the draw in the middle of the slice of its type, away from rounding at the
    // edges: type 2 gives 2.5 / PIECE_TYPES, which scales back to 2.5 and truncates to 2. It also
    // makes the division a floating-point one.
    return (type + 0.5) / PIECE_TYPES;
}

// Rows of the well from the top, '#' for a settled cell (of type 6) and '.' for an empty one; the rows
// given are the bottom ones.
void fill(TetrisBoard& board, const std::vector<std::string>& bottomRows) {
    board.clear();
    // Two strings land in rows 18 and 19. There must be no more strings than the well has rows.
    const int first = TetrisBoard::ROWS - static_cast<int>(bottomRows.size());
    for (std::size_t i = 0; i < bottomRows.size(); ++i) {
        for (int column = 0; column < TetrisBoard::COLUMNS; ++column) {
            // The index is unchecked, so each string needs a character for every column.
            if (bottomRows[i][static_cast<std::size_t>(column)] == '#') {
                board.setCell(column, first + static_cast<int>(i), 6);
            }
        }
    }
}

// The reverse of fill(), except that the types are lost: any settled cell reads as '#'.
std::vector<std::string> bottomRows(const TetrisBoard& board, int count) {
    std::vector<std::string> rows;
    for (int row = TetrisBoard::ROWS - count; row < TetrisBoard::ROWS; ++row) {
        std::string line;
        for (int column = 0; column < TetrisBoard::COLUMNS; ++column) {
            line += board.cell(column, row) == TetrisBoard::EMPTY ? '.' : '#';
        }
        rows.push_back(line);
    }
    return rows;
}

// A set, because the cells of a rotation may be listed in another order than the turned ones.
std::set<std::pair<int, int>> cellSet(const PieceCells& cells) {
    std::set<std::pair<int, int>> set;
    for (const Offset& cell : cells) set.insert({cell.column, cell.row});
    return set;
}

// Each rotation is the one before turned a quarter clockwise, moved so its box starts at the origin.
TEST(TetrisPiecesTest, EachRotationIsTheLastTurnedClockwiseAnchoredTopLeft) {
    for (const PieceShape& shape : PIECE_SHAPES) {
        SCOPED_TRACE(shape.name);
        for (int r = 0; r < shape.rotationCount; ++r) {
            const PieceCells& cells = shape.rotations[static_cast<std::size_t>(r)];
            // The projection picks what is compared, but the results are whole Offsets, hence
            // minColumn.column below.
            const auto [minColumn, maxColumn] = std::ranges::minmax(cells, {}, &Offset::column);
            const auto [minRow, maxRow] = std::ranges::minmax(cells, {}, &Offset::row);
            EXPECT_EQ(minColumn.column, 0);
            EXPECT_EQ(minRow.row, 0);
            std::set<std::pair<int, int>> turned;
            // A clockwise turn sends (column, row) to (maxRow - row, column). A flat piece with
            // cells (0,0) to (3,0) has maxRow 0 and becomes (0,0) to (0,3), a standing one that
            // again starts at the origin.
            for (const Offset& cell : cells) turned.insert({maxRow.row - cell.row, cell.column});
            // The last rotation wraps round to the first, and a piece with a single rotation has
            // to turn into itself.
            const auto& next = shape.rotations[static_cast<std::size_t>((r + 1) % shape.rotationCount)];
            EXPECT_EQ(turned, cellSet(next)) << "rotation " << r;
        }
    }
}

// With rows 18 and 19 full, removing row 19 brings the other full row down into it. A scan that
// moved straight on to row 18 would miss that one, so the second case would report 1 instead of 2.
TEST(TetrisBoardTest, ClearingRemovesFullRowsFromTheBottomAndLooksAtTheSameRowAgain) {
    const struct {
        const char* name;
        std::vector<std::string> before;
        int removed;
        std::vector<std::string> after;
    } cases[] = {
        {"none", {"#.########", "#########."}, 0, {"#.########", "#########."}},
        {"two adjacent, the row above slides down twice",
         {"..#.......", "##########", "##########"},
         2,
         {"..........", "..........", "..#......."}},
        {"split by a gap",
         {"##########", "#.#.#.#.#.", "##########", ".........#"},
         2,
         {"..........", "..........", "#.#.#.#.#.", ".........#"}},
        {"four",
         {"##########", "##########", "##########", "##########"},
         4,
         {"..........", "..........", "..........", ".........."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TetrisBoard board;
        fill(board, c.before);
        EXPECT_EQ(board.clearFullRows(), c.removed);
        EXPECT_EQ(bottomRows(board, static_cast<int>(c.after.size())), c.after);
    }
}

TEST(TetrisBoardTest, ThePieceCollidesWithTheSidesTheFloorAndSettledCellsButNotAboveTheTop) {
    TetrisBoard board;
    fill(board, {"#........."});
    const struct {
        FallingPiece piece;
        bool collides;
    } cases[] = {
        {{I, 0, 0, 0}, false},  {{I, 0, 6, 0}, false},  {{I, 0, 7, 0}, true},   {{I, 0, -1, 5}, true},
        {{I, 1, 9, 16}, false}, {{I, 1, 9, 17}, true},  {{I, 1, 0, 15}, false}, {{I, 1, 0, 16}, true},
        {{I, 1, 3, -3}, false}, {{O, 0, 4, -5}, false}, {{T, 5, 0, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(board.collides(c.piece), c.collides)
            << "type " << c.piece.type << " rotation " << c.piece.rotation << " at " << c.piece.x << ","
            << c.piece.y;
    }
}

TEST(TetrisBoardTest, LockingKeepsOnlyTheCellsInsideTheWell) {
    TetrisBoard board;
    board.lock({I, 1, 2, -2});
    EXPECT_EQ(board.cell(2, 0), I);
    EXPECT_EQ(board.cell(2, 1), I);
    EXPECT_EQ(board.cell(2, 2), TetrisBoard::EMPTY);
}

TEST(TetrisScoringTest, PointsDependOnlyOnTheRowsOfOneLockAtAnyLevel) {
    // Gives levels 1, 2, 10 and 21, so points multiplied by the level would show up.
    for (int levelRows : {0, 10, 95, 200}) {
        for (const auto& [rows, points] : {std::pair{0, 0}, {1, 100}, {2, 300}, {3, 500}, {4, 800}}) {
            TetrisScoring scoring;
            for (int i = 0; i < levelRows; ++i) scoring.addClearedRows(1);
            // Reaching the level has scored points of its own, so only the difference counts.
            const long long before = scoring.score();
            scoring.addClearedRows(rows);
            EXPECT_EQ(scoring.score() - before, points) << rows << " rows at level " << scoring.level();
        }
    }
}

TEST(TetrisScoringTest, EveryTenRowsRaiseTheLevelAndShortenTheStepDownToItsFloor) {
    // The level is rows / 10 + 1, and the step is 1000 ms less 50 for each level above the first,
    // but at least 100. 180 rows give level 19 and exactly 100; 300 rows give level 31, where the
    // formula alone would reach -500.
    const struct {
        int rows;
        int level;
        double dropInterval;
    } cases[] = {
        {0, 1, 1000},   {9, 1, 1000},   {10, 2, 950},   {19, 2, 950},
        {170, 18, 150}, {180, 19, 100}, {300, 31, 100},
    };
    for (const auto& c : cases) {
        TetrisScoring scoring;
        for (int i = 0; i < c.rows; ++i) scoring.addClearedRows(1);
        EXPECT_EQ(scoring.lines(), c.rows);
        EXPECT_EQ(scoring.level(), c.level) << c.rows << " rows";
        EXPECT_EQ(scoring.dropInterval(), c.dropInterval) << c.rows << " rows";
    }
}

// A game on scripted draws. `random` is declared before `game` because the game is constructed
// with it. Starting takes one draw and each settled piece takes another for its successor.
class TetrisGameTest : public ::testing::Test {
protected:
    TetrisGameTest() {
        game.setOnGameOver([this] { ++gameOvers; });
    }

    void startWith(int type) {
        random.push(drawOf(type));
        game.start();
    }
    void act(Action action, int times = 1) {
        for (int i = 0; i < times; ++i) game.act(action);
    }
    // The current piece, an I, stood up, moved to the right wall and dropped; `next` spawns after it.
    void dropVerticalIIntoColumnNine(int next) {
        act(Action::Rotate);
        act(Action::MoveRight, 5);
        // The drop spawns the next piece within the same call, so its draw must be waiting by
        // then.
        random.push(drawOf(next));
        act(Action::HardDrop);
    }
    // With no piece in play all four numbers are -1, so an expectation fails with a readable value
    // instead of reading an empty optional.
    FallingPiece piece() const { return game.currentPiece().value_or(FallingPiece{-1, -1, -1, -1}); }

    test::ScriptedRandom random;
    TetrisGame game{random};
    int gameOvers = 0;
};

TEST_F(TetrisGameTest, AGameStartsWithAPieceOfTheDrawnTypeAtColumnFourOfTheTopRow) {
    for (int type = 0; type < PIECE_TYPES; ++type) {
        startWith(type);
        EXPECT_EQ(game.state(), State::Playing);
        const FallingPiece spawned = piece();
        EXPECT_EQ(spawned.type, type);
        EXPECT_EQ(spawned.rotation, 0);
        EXPECT_EQ(spawned.x, 4);
        EXPECT_EQ(spawned.y, 0);
    }
}

// A vertical I dropped into column 9 completes the rows that wait for it, and scores them as one lock.
TEST_F(TetrisGameTest, OneLockCompletingOneToFourRowsScoresFromTheTable) {
    for (const auto& [rows, points] : {std::pair{1, 100}, {2, 300}, {3, 500}, {4, 800}}) {
        startWith(I);
        // Filled after the start, so that the rows are there for the piece already in play.
        fill(game.board(), std::vector<std::string>(static_cast<std::size_t>(rows), "#########."));
        dropVerticalIIntoColumnNine(O);
        EXPECT_EQ(game.scoring().score(), points) << rows << " rows";
        EXPECT_EQ(game.scoring().lines(), rows);
        // What is left of the I stands in column 9 on an otherwise empty floor.
        for (int row = 0; row < TetrisBoard::ROWS; ++row) {
            const bool leftOver = row >= TetrisBoard::ROWS - (4 - rows);
            EXPECT_EQ(game.board().cell(9, row), leftOver ? I : TetrisBoard::EMPTY) << "row " << row;
            EXPECT_EQ(game.board().cell(0, row), TetrisBoard::EMPTY) << "row " << row;
        }
    }
}

TEST_F(TetrisGameTest, TheTenthRowRaisesTheLevelAndTheFallStep) {
    startWith(I);
    fill(game.board(), std::vector<std::string>(10, "#########."));
    for (const auto& [lines, level] : {std::pair{4, 1}, {8, 1}, {10, 2}}) {
        dropVerticalIIntoColumnNine(I);
        EXPECT_EQ(game.scoring().lines(), lines);
        EXPECT_EQ(game.scoring().level(), level);
    }
    EXPECT_EQ(game.scoring().dropInterval(), 950);
}

TEST_F(TetrisGameTest, TurnsThatWouldLeaveTheWellOrOverlapTheStackAreRefusedWithoutShifting) {
    startWith(I);
    act(Action::Rotate);
    act(Action::MoveRight, 10);
    ASSERT_EQ(piece().x, 9);
    ASSERT_EQ(piece().rotation, 1);
    act(Action::Rotate);
    EXPECT_EQ(piece().rotation, 1);
    EXPECT_EQ(piece().x, 9);

    startWith(T);
    game.board().setCell(4, 2, O);  // where the turned T would put its lowest cell
    act(Action::Rotate);
    EXPECT_EQ(piece().rotation, 0);
    EXPECT_EQ(piece().x, 4);
    EXPECT_EQ(piece().y, 0);

    startWith(O);
    for (int i = 0; i < 5; ++i) {
        act(Action::Rotate);
        EXPECT_EQ(piece().rotation, 0);
    }
}

TEST_F(TetrisGameTest, GravityTakesOneRowPerFullStepAndDropsTheRestOfTheTime) {
    startWith(O);
    // 999 + 600 is 1599 ms, yet the piece falls one row and the timer goes to 0, not to 599. The
    // next step therefore needs a full 1000 ms again.
    game.advance(999);
    EXPECT_EQ(piece().y, 0);
    game.advance(600);
    EXPECT_EQ(piece().y, 1);
    EXPECT_EQ(game.dropTimer(), 0);
    game.advance(999);
    EXPECT_EQ(piece().y, 1);
    game.advance(1);
    EXPECT_EQ(piece().y, 2);
}

TEST_F(TetrisGameTest, HoldingDownOnTheStackKeepsThePieceUntilOneFullStepAfterTheLastRepeat) {
    startWith(O);
    // An O is two rows high, so at y 18 it stands on the floor.
    act(Action::SoftDrop, 18);
    ASSERT_EQ(piece().y, 18);
    for (int repeat = 0; repeat < 10; ++repeat) {
        game.advance(900);
        // The piece can't move, but the soft drop still sets the timer back to 0. Without that,
        // the second 900 ms would pass the full step and settle it.
        act(Action::SoftDrop);
        EXPECT_EQ(piece().y, 18);
        EXPECT_EQ(game.dropTimer(), 0);
    }
    game.advance(999);
    EXPECT_EQ(piece().y, 18);
    EXPECT_EQ(game.board().cell(4, 19), TetrisBoard::EMPTY);
    // Pushed before the last millisecond, because settling spawns the next piece at once.
    random.push(drawOf(T));
    game.advance(1);
    EXPECT_EQ(game.board().cell(4, 19), O);
    EXPECT_EQ(piece().type, T);
    EXPECT_EQ(piece().y, 0);
}

TEST_F(TetrisGameTest, AHardDropSettlesAtOnceSpawnsTheNextAndLeavesTheFallTimer) {
    startWith(I);
    // Time already on the timer passes to the next piece, as the last check shows.
    game.advance(300);
    random.push(drawOf(T));
    act(Action::HardDrop);
    for (int column = 4; column < 8; ++column) EXPECT_EQ(game.board().cell(column, 19), I);
    EXPECT_EQ(piece().type, T);
    EXPECT_EQ(piece().y, 0);
    EXPECT_EQ(game.dropTimer(), 300);
}

TEST_F(TetrisGameTest, AnOWithNoRoomAtTheTopEndsTheGameOnce) {
    startWith(O);
    // Ten O pieces stack in columns 4 and 5 up to the top; the eleventh has no room.
    for (int i = 0; i < 10; ++i) {
        random.push(drawOf(O));
        act(Action::HardDrop);
    }
    EXPECT_EQ(game.state(), State::GameOver);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_FALSE(game.currentPiece().has_value());
    // Nothing may react once the game is over. A further spawn would take a draw, and the check on
    // remaining() shows that exactly the ten pushed ones and that of the start were used.
    act(Action::HardDrop);
    game.advance(5000);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(random.remaining(), 0u);
}

TEST_F(TetrisGameTest, ActionsCountOnlyWhilePlaying) {
    act(Action::HardDrop);
    game.advance(5000);
    EXPECT_EQ(game.state(), State::Start);
    EXPECT_FALSE(game.currentPiece().has_value());
}

TEST_F(TetrisGameTest, TheStartScreenEmptiesTheWellAndKeepsTheLastScore) {
    startWith(I);
    fill(game.board(), {"#########."});
    dropVerticalIIntoColumnNine(O);
    ASSERT_EQ(game.scoring().score(), 100);

    game.showStart();
    EXPECT_EQ(game.state(), State::Start);
    EXPECT_FALSE(game.currentPiece().has_value());
    EXPECT_EQ(bottomRows(game.board(), TetrisBoard::ROWS), std::vector<std::string>(20, ".........."));
    EXPECT_EQ(game.scoring().score(), 100);

    // The old score lasts through the start screen and is reset by the next start.
    startWith(T);
    EXPECT_EQ(game.scoring().score(), 0);
    EXPECT_EQ(game.scoring().level(), 1);
}

}  // namespace
}  // namespace velmor::tetris
