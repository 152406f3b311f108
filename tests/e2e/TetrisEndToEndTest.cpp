#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "frontend/scenes/tetris/TetrisBoard.hpp"
#include "frontend/scenes/tetris/TetrisPieces.hpp"
#include "tests/e2e/GameEndToEndTest.hpp"
#include "tests/support/DesktopTools.hpp"

namespace velmor::test {
namespace {

namespace desk = desktop;
using Json = nlohmann::json;
using tetris::FallingPiece;
using tetris::TetrisBoard;

// The piece type whose colour fills the well's cell, or nothing for an empty cell.
std::optional<int> cellIn(const WindowShot& shot, int column, int row) {
    const std::uint32_t colour = shot.at(80 + 8 * column + 3, 21 + 8 * row + 3);
    for (int type = 0; type < tetris::PIECE_TYPES; ++type) {
        if (tetris::PIECE_SHAPES[static_cast<std::size_t>(type)].color == colour) return type;
    }
    return std::nullopt;
}

// The well as the screen shows it beside the board the test expects, a row a line: '.' empty, '#' settled
// on both, a piece type's digit where the screen shows more than the board, '?' where it shows less.
std::string wellSeen(const WindowShot& shot, const TetrisBoard& board) {
    std::string text;
    for (int row = 0; row < TetrisBoard::ROWS; ++row) {
        for (int column = 0; column < TetrisBoard::COLUMNS; ++column) {
            const auto shown = cellIn(shot, column, row);
            const bool settled = board.cell(column, row) != TetrisBoard::EMPTY;
            text += settled ? (shown ? '#' : '?') : (shown ? static_cast<char>('0' + *shown) : '.');
        }
        text += '\n';
    }
    return text;
}

// Whether the piece, or the piece fallen by up to `fall` rows, would meet the stack or the walls.
bool blocked(const TetrisBoard& board, const FallingPiece& piece, int fall) {
    for (int rows = 0; rows <= fall; ++rows) {
        if (board.collides(piece.movedBy(0, rows))) return true;
    }
    return false;
}

// Where a piece would end if turned `turns` times, moved to column `x` and dropped; nothing when the
// way there is blocked, also for the piece fallen by up to `fall` rows: the keys reach the game a moment
// after the picture they answer, and a loaded machine may let the piece fall a row or two meanwhile.
std::optional<FallingPiece> landing(const TetrisBoard& board, FallingPiece piece, int turns, int x,
                                    int fall) {
    for (int i = 0; i < turns; ++i) {
        piece = piece.turned();
        if (blocked(board, piece, fall)) return std::nullopt;
    }
    while (piece.x != x) {
        piece = piece.movedBy(x < piece.x ? -1 : 1, 0);
        if (blocked(board, piece, fall)) return std::nullopt;
    }
    while (!board.collides(piece.movedBy(0, 1))) piece = piece.movedBy(0, 1);
    return piece;
}

// Rows cleared first, then a low, hole-free stack.
int worth(TetrisBoard board, const FallingPiece& piece) {
    board.lock(piece);
    int value = board.clearFullRows() * 1000;
    for (int column = 0; column < TetrisBoard::COLUMNS; ++column) {
        bool roofed = false;
        for (int row = 0; row < TetrisBoard::ROWS; ++row) {
            const bool filled = board.cell(column, row) != TetrisBoard::EMPTY;
            if (filled && !roofed) value -= 2 * (TetrisBoard::ROWS - row);
            if (!filled && roofed) value -= 30;
            roofed = roofed || filled;
        }
    }
    return value;
}

class TetrisEndToEndTest : public GameEndToEndTest {
protected:
    long long storedHighScore() const {
        const Json data = saved();
        return data.is_object() ? data.value("tetrisHighScore", 0LL) : 0;
    }

    // The piece now falling: the four cells of one colour that the settled `board` does not explain.
    std::optional<FallingPiece> fallingPiece(const TetrisBoard& board) {
        std::optional<FallingPiece> found;
        desk::waitUntil(
            [&] {
                const WindowShot picture = shot();
                if (!picture.taken()) return false;
                int cells = 0;
                FallingPiece piece{-1, 0, TetrisBoard::COLUMNS, TetrisBoard::ROWS};
                for (int row = 0; row < TetrisBoard::ROWS; ++row) {
                    for (int column = 0; column < TetrisBoard::COLUMNS; ++column) {
                        const auto type = cellIn(picture, column, row);
                        const bool settled = board.cell(column, row) != TetrisBoard::EMPTY;
                        if (settled != type.has_value() && settled) return false;  // not drawn yet
                        if (settled || !type) continue;
                        if (piece.type >= 0 && piece.type != *type) return false;
                        piece.type = *type;
                        piece.x = std::min(piece.x, column);
                        piece.y = std::min(piece.y, row);
                        ++cells;
                    }
                }
                if (cells != 4) return false;
                found = piece;
                return true;
            },
            BOUND);
        return found;
    }
};

// Over a save file that owns the PC and whose battery is empty, the game opens in the room.
TEST_F(TetrisEndToEndTest, ThePcOpensTheGameWhoseKeysComeFromTheWindowAndABetterScoreIsStored) {
    store({{"stamina", 0.5},
           {"soundEnabled", false},
           {"purchasedItems", Json::array({"pc"})},
           {"tetrisHighScore", 0}});
    startGame();
    ASSERT_TRUE(waitForRoom()) << "the room did not open";
    click(35, 105);  // the PC
    ASSERT_TRUE(waitForColour(90, 106, 0x330000)) << "the mini-game did not open";
    click(120, 106);  // START
    ASSERT_TRUE(
        desk::waitUntil([this] { return desk::run("xdotool getactivewindow").starts_with(window); }, BOUND));

    // Plays with the arrows and space until a row is cleared, reading the well from the screen.
    TetrisBoard board;
    int rows = 0;
    for (int piece = 0; piece < 60 && rows == 0; ++piece) {
        const auto falling = fallingPiece(board);
        ASSERT_TRUE(falling) << "no falling piece found after " << piece << " pieces; the well:\n"
                             << wellSeen(shot(), board);
        std::optional<FallingPiece> best;
        int bestTurns = 0;
        int bestWorth = 0;
        const int turnsAvailable =
            tetris::PIECE_SHAPES[static_cast<std::size_t>(falling->type)].rotationCount;
        // Ways that stay free while the piece falls come first; near a high stack, any way at all.
        for (const int fall : {2, 0}) {
            for (int turns = 0; turns < turnsAvailable; ++turns) {
                for (int x = 0; x < TetrisBoard::COLUMNS; ++x) {
                    const auto landed = landing(board, *falling, turns, x, fall);
                    if (!landed) continue;
                    const int value = worth(board, *landed);
                    if (!best || value > bestWorth) {
                        best = landed;
                        bestTurns = turns;
                        bestWorth = value;
                    }
                }
            }
            if (best) break;
        }
        ASSERT_TRUE(best);
        std::string keys;
        for (int i = 0; i < bestTurns; ++i) keys += "Up ";
        for (int x = falling->x; x != best->x; x += best->x < x ? -1 : 1)
            keys += best->x < x ? "Left " : "Right ";
        pressKeys(keys + "space");
        board.lock(*best);
        rows += board.clearFullRows();
    }
    ASSERT_GT(rows, 0);

    // Then drops every piece where it appears until the well is full and the game is over.
    EXPECT_TRUE(desk::waitUntil(
        [this] {
            pressKeys("space");
            return storedHighScore() > 0;
        },
        BOUND * 3));
    EXPECT_GE(storedHighScore(), 100);
}

}  // namespace
}  // namespace velmor::test
