#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "frontend/scenes/tetris/TetrisBoard.hpp"
#include "frontend/scenes/tetris/TetrisPieces.hpp"
#include "tests/e2e/ChildProcess.hpp"
#include "tests/e2e/DesktopTools.hpp"

namespace velmor::test {
namespace {

using namespace std::chrono_literals;
namespace desk = desktop;
using Json = nlohmann::json;
using tetris::FallingPiece;
using tetris::TetrisBoard;

constexpr auto BOUND = 10s;

// A screenshot of the game window, one canvas pixel per window pixel.
class Shot {
public:
    explicit Shot(const std::string& window)
        : rgb_(desk::run("import -window " + window + " -depth 8 rgb:-")) {}
    bool whole() const { return rgb_.size() == 240u * 192u * 3u; }
    std::uint32_t at(int x, int y) const {
        const auto i = static_cast<std::size_t>((y * 240 + x) * 3);
        return static_cast<std::uint32_t>(static_cast<unsigned char>(rgb_[i])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(rgb_[i + 1])) << 8 |
               static_cast<unsigned char>(rgb_[i + 2]);
    }
    // The piece type whose colour fills the well's cell, or nothing for an empty cell.
    std::optional<int> cell(int column, int row) const {
        const std::uint32_t colour = at(80 + 8 * column + 3, 21 + 8 * row + 3);
        for (int type = 0; type < tetris::PIECE_TYPES; ++type) {
            if (tetris::PIECE_SHAPES[static_cast<std::size_t>(type)].color == colour) return type;
        }
        return std::nullopt;
    }

private:
    std::string rgb_;
};

// Where a piece would end if turned `turns` times, moved to column `x` and dropped; nothing when the
// way there is blocked.
std::optional<FallingPiece> landing(const TetrisBoard& board, FallingPiece piece, int turns, int x) {
    for (int i = 0; i < turns; ++i) {
        piece = piece.turned();
        if (board.collides(piece)) return std::nullopt;
    }
    while (piece.x != x) {
        piece = piece.movedBy(x < piece.x ? -1 : 1, 0);
        if (board.collides(piece)) return std::nullopt;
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

// The real program over a save file that owns the PC and whose battery is empty, so it opens in the room.
class TetrisEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test starts one)";
        dataHome = std::filesystem::temp_directory_path() / ("velmor-tetris-e2e-" + std::to_string(getpid()));
        std::filesystem::create_directories(saveFile().parent_path());
        std::ofstream(saveFile()) << Json{
            {"stamina", 0.5},
            {"soundEnabled", false},
            {"purchasedItems", Json::array({"pc"})},
            {"tetrisHighScore", 0}}.dump(2);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        game = std::make_unique<ChildProcess>(VELMOR_PROGRAM);
        ASSERT_TRUE(desk::waitUntil(
            [this] {
                window = desk::run("xdotool search --all --onlyvisible --pid " + std::to_string(game->pid()) +
                                   " --name '^Velmor$'");
                window = window.substr(0, window.find('\n'));
                return !window.empty() && desk::geometry(window).has_value();
            },
            BOUND));
    }

    void TearDown() override {
        game.reset();
        if (!dataHome.empty()) std::filesystem::remove_all(dataHome);
    }

    std::filesystem::path saveFile() const { return dataHome / "com.velmor.app" / "save-data.json"; }
    long long storedHighScore() const {
        std::ifstream file(saveFile());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const Json data = Json::parse(text, nullptr, false);
        return data.is_object() ? data.value("tetrisHighScore", 0LL) : 0;
    }

    void click(int x, int y) {
        const auto at = desk::geometry(window);
        ASSERT_TRUE(at);
        desk::run("xdotool mousemove " + std::to_string(at->x + x) + " " + std::to_string(at->y + y) +
                  " click 1");
    }
    int redPixels(int left, int top, int width, int height) {
        const Shot shot(window);
        int red = 0;
        for (int y = top; shot.whole() && y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) red += shot.at(x, y) == 0xFF0000 ? 1 : 0;
        }
        return red;
    }
    bool shows(int x, int y, std::uint32_t colour) {
        return desk::waitUntil(
            [&] {
                const Shot shot(window);
                return shot.whole() && shot.at(x, y) == colour;
            },
            BOUND);
    }

    // The piece now falling: the four cells of one colour that the settled `board` does not explain.
    std::optional<FallingPiece> fallingPiece(const TetrisBoard& board) {
        std::optional<FallingPiece> found;
        desk::waitUntil(
            [&] {
                const Shot shot(window);
                if (!shot.whole()) return false;
                int cells = 0;
                FallingPiece piece{-1, 0, TetrisBoard::COLUMNS, TetrisBoard::ROWS};
                for (int row = 0; row < TetrisBoard::ROWS; ++row) {
                    for (int column = 0; column < TetrisBoard::COLUMNS; ++column) {
                        const auto type = shot.cell(column, row);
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

    std::filesystem::path dataHome;
    std::unique_ptr<ChildProcess> game;
    std::string window;
};

TEST_F(TetrisEndToEndTest, ThePcOpensTheGameWhoseKeysComeFromTheWindowAndABetterScoreIsStored) {
    ASSERT_TRUE(desk::waitUntil([this] { return redPixels(100, 150, 40, 16) > 0; }, BOUND))
        << "no title screen";
    click(122, 157);  // START on the title screen: the empty battery opens the room
    ASSERT_TRUE(desk::waitUntil(
        [this] {
            // The room's exit label, lime, below the status overlay.
            const Shot shot(window);
            int lime = 0;
            for (int y = 34; shot.whole() && y < 44; ++y) {
                for (int x = 13; x < 57; ++x) lime += shot.at(x, y) == 0xAAFF00 ? 1 : 0;
            }
            return lime > 20;
        },
        BOUND))
        << "the room did not open";
    click(35, 105);  // the PC
    ASSERT_TRUE(shows(90, 106, 0x330000)) << "the mini-game did not open";
    click(120, 106);  // START
    ASSERT_TRUE(
        desk::waitUntil([this] { return desk::run("xdotool getactivewindow").starts_with(window); }, BOUND));

    // Plays with the arrows and space until a row is cleared, reading the well from the screen.
    TetrisBoard board;
    int rows = 0;
    for (int piece = 0; piece < 60 && rows == 0; ++piece) {
        const auto falling = fallingPiece(board);
        ASSERT_TRUE(falling) << "no falling piece found after " << piece << " pieces";
        std::optional<FallingPiece> best;
        int bestTurns = 0;
        int bestWorth = 0;
        const int turnsAvailable =
            tetris::PIECE_SHAPES[static_cast<std::size_t>(falling->type)].rotationCount;
        for (int turns = 0; turns < turnsAvailable; ++turns) {
            for (int x = 0; x < TetrisBoard::COLUMNS; ++x) {
                const auto landed = landing(board, *falling, turns, x);
                if (!landed) continue;
                const int value = worth(board, *landed);
                if (!best || value > bestWorth) {
                    best = landed;
                    bestTurns = turns;
                    bestWorth = value;
                }
            }
        }
        ASSERT_TRUE(best);
        std::string keys;
        for (int i = 0; i < bestTurns; ++i) keys += " Up";
        for (int x = falling->x; x != best->x; x += best->x < x ? -1 : 1)
            keys += best->x < x ? " Left" : " Right";
        desk::run("xdotool key --delay 15" + keys + " space");
        board.lock(*best);
        rows += board.clearFullRows();
    }
    ASSERT_GT(rows, 0);

    // Then drops every piece where it appears until the well is full and the game is over.
    EXPECT_TRUE(desk::waitUntil(
        [this] {
            desk::run("xdotool key space");
            return storedHighScore() > 0;
        },
        BOUND * 3));
    EXPECT_GE(storedHighScore(), 100);
}

}  // namespace
}  // namespace velmor::test
