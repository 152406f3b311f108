/*
 * Runs the Tetris scene inside the test front end, with real presses, key names and save data
 * whose store answers through a scripted transport. open() prepares the saved best score, the room
 * underneath and the scene, and has to come first in each test. A test then pushes the draws for
 * its pieces, plays by keys and reads the state of the game, the texts on screen and the writes
 * that reached the store. Where the result depends on an answer from the store, settle() comes
 * before the checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/game/SaveDataManager.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/scenes/tetris/TetrisScene.hpp"
#include "tests/app/FrontEndFixture.hpp"
#include "tests/gfx/CanvasCheck.hpp"
#include "tests/support/ScriptedRandom.hpp"

namespace velmor {
namespace {

using tetris::PIECE_TYPES;
using tetris::TetrisBoard;
using State = tetris::TetrisGame::State;

constexpr int I = 0, O = 1;

double drawOf(int type) {
    // The middle of the slice of the type, so rounding can't pick a neighbour.
    return (type + 0.5) / PIECE_TYPES;
}

// The mini-game over a room stand-in (a pressable picture under the whole canvas), with a save file
// whose best score is `stored`, entered the way the director enters it.
class TetrisSceneTest : public test::FrontEndFixture {
protected:
    void open(long long storedHighScore) {
        // Has to be in the store before saveData.init() loads from it.
        store.values["tetrisHighScore"] = storedHighScore;
        // The flag is read at each write, so a test can turn failures on after open().
        transport.on("store.set", [this](const bridge::Json&) {
            return failWrites ? bridge::Reply::failure("disk full") : bridge::Reply::success();
        });
        // Added to the stage after the scene was constructed, so the scene covers the room only if
        // entering raises its layer.
        auto& room = app.stage().add<gfx::Graphics>();
        room.rect(0, 0, 240, 192).fill({0x203040, 1});
        room.onPress([this](const gfx::PointerPress&) { ++roomPresses; });
        // The closure lives to the end of this statement and the coroutine reads `this` through
        // it, so it has to finish inside runToEnd().
        runToEnd([this]() -> Task<void> { co_await saveData.init(); }());
        scene.setSaveDataManager(saveData);
        runToEnd(scene.init());
        enter();
    }
    // The callback stands in for the director: it counts the request and closes the scene itself.
    // Tests call enter() again to come back.
    void enter() {
        scene.enter([this] {
            ++exitRequests;
            scene.exit();
        });
    }
    void key(std::string_view name, int times = 1) {
        for (int i = 0; i < times; ++i) app.key(name);
    }
    void pressStart() { press(120, 106); }
    // Clears one row (I, I and an O beside them: 100 points), then stacks O pieces until one has no room.
    void playOneRowThenTopOut() {
        random.push({drawOf(I), drawOf(I), drawOf(O)});
        pressStart();
        key("ArrowLeft", 4);
        key(" ");
        key(" ");
        key("ArrowRight", 4);
        // Pushed before the O drops, as that drop already spawns the first of them. Ten fill
        // columns 4 and 5 and the eleventh has no room, so twelve draws are enough.
        for (int i = 0; i < 12; ++i) random.push(drawOf(O));
        key(" ");
        ASSERT_EQ(scene.game().scoring().score(), 100);
        // The bound of 12 ends the loop even if the game never does.
        for (int drop = 0; drop < 12 && scene.game().state() == State::Playing; ++drop) key(" ");
        ASSERT_EQ(scene.game().state(), State::GameOver);
    }

    // The scene is constructed with `random`, so it is declared after it; `saveData` is handed
    // over later, in open().
    test::ScriptedRandom random;
    SaveDataManager saveData{app.host()};
    TetrisScene scene{app.stage(), app.fonts(), app.keys(), random};
    int roomPresses = 0;
    int exitRequests = 0;
    bool failWrites = false;
};

TEST_F(TetrisSceneTest, EnteringShowsStartOverAnEmptyWellOnTopAndTakesTheKeys) {
    open(2500);
    EXPECT_TRUE(scene.isActive());
    EXPECT_TRUE(scene.layer().visible());
    EXPECT_EQ(&app.stage().childAt(app.stage().childCount() - 1), &scene.layer());
    EXPECT_TRUE(scene.isStartShown());
    EXPECT_FALSE(scene.isGameOverShown());
    EXPECT_EQ(scene.scoreText().text(), "0");
    EXPECT_EQ(scene.highScoreText().text(), "2500");
    EXPECT_EQ(scene.levelText().text(), "1");
    EXPECT_TRUE(app.wantsKeyboardFocus());

    key(" ");  // keys count only in a game
    EXPECT_EQ(scene.game().state(), State::Start);

    press(30, 16);  // the exit button
    EXPECT_EQ(exitRequests, 1);
    EXPECT_FALSE(scene.isActive());
    EXPECT_FALSE(scene.layer().visible());
    EXPECT_FALSE(app.wantsKeyboardFocus());
}

TEST_F(TetrisSceneTest, PressesOnTheDarkBackdropReachNothingBeneathAndNeverMoveTheWindow) {
    open(0);
    // One point on each side of the well and one inside it.
    for (const auto& [x, y] : {std::pair{20.0, 150.0}, {230.0, 180.0}, {120.0, 60.0}}) press(x, y);
    settle();
    EXPECT_EQ(roomPresses, 0);
    EXPECT_EQ(requests("window.startDragging"), 0u);
    scene.exit();
    // The same point as the first press above now reaches the room, so it was the open scene that
    // held it back.
    press(20, 150);
    EXPECT_EQ(roomPresses, 1);
}

TEST_F(TetrisSceneTest, StartBeginsAGameThatTheArrowsAndSpaceControlAndOtherKeysDoNot) {
    open(0);
    random.push(drawOf(I));
    pressStart();
    ASSERT_EQ(scene.game().state(), State::Playing);
    EXPECT_FALSE(scene.isStartShown());
    key("ArrowLeft", 2);
    key("a");
    key("Enter");
    // From column 4 two moves left give 2; the other two keys have changed nothing.
    EXPECT_EQ(scene.game().currentPiece()->x, 2);
    key("ArrowUp");
    EXPECT_EQ(scene.game().currentPiece()->rotation, 1);
    key("ArrowRight");
    key("ArrowDown");
    EXPECT_EQ(scene.game().currentPiece()->x, 3);
    EXPECT_EQ(scene.game().currentPiece()->y, 1);
    random.push(drawOf(O));
    key(" ");
    EXPECT_EQ(scene.game().board().cell(3, 19), I);
    EXPECT_EQ(scene.game().currentPiece()->type, O);

    // Gravity follows the frames: one row after a full second of 100 ms frames.
    for (int frame = 0; frame < 9; ++frame) scene.update(6);
    EXPECT_EQ(scene.game().currentPiece()->y, 0);
    scene.update(6);
    EXPECT_EQ(scene.game().currentPiece()->y, 1);
}

TEST_F(TetrisSceneTest, ABetterScoreIsStoredAndShownWhenTheGameOverScreenOpens) {
    open(50);
    // Held before the game is played, so the write of the score stays unanswered until release().
    transport.hold();
    playOneRowThenTopOut();
    // The game-over screen waits for the store to take the score.
    EXPECT_FALSE(scene.isGameOverShown());
    transport.release();
    settle();
    EXPECT_TRUE(scene.isGameOverShown());
    EXPECT_EQ(scene.highScoreText().text(), "100");
    EXPECT_EQ(store.writes("tetrisHighScore"), std::vector<bridge::Json>{100});

    random.push(drawOf(O));
    press(120, 111);  // RETRY
    EXPECT_EQ(scene.game().state(), State::Playing);
    EXPECT_FALSE(scene.isGameOverShown());
    EXPECT_EQ(scene.scoreText().text(), "0");
}

TEST_F(TetrisSceneTest, AScoreNotAboveTheBestLeavesHighAsItWas) {
    // The game scores exactly the stored 100: an equal score is not a new best and causes no
    // write.
    open(100);
    playOneRowThenTopOut();
    settle();
    EXPECT_TRUE(scene.isGameOverShown());
    EXPECT_EQ(scene.highScoreText().text(), "100");
    EXPECT_TRUE(store.writes("tetrisHighScore").empty());
}

TEST_F(TetrisSceneTest, AScoreTheStoreRefusesStillShowsAsTheBest) {
    open(0);
    // Set after open(), so loading is not affected and the write of the score is the one that
    // fails. The screen must still open.
    failWrites = true;
    playOneRowThenTopOut();
    settle();
    EXPECT_TRUE(scene.isGameOverShown());
    EXPECT_EQ(scene.highScoreText().text(), "100");
}

TEST_F(TetrisSceneTest, LeavingMidGameAbandonsItAndComingBackShowsStartWithTheOldScore) {
    open(0);
    // The fourth draw is for the piece that spawns when the O settles and is still falling when
    // the scene is left.
    random.push({drawOf(I), drawOf(I), drawOf(O), drawOf(I)});
    pressStart();
    key("ArrowLeft", 4);
    key(" ");
    key(" ");
    key("ArrowRight", 4);
    key(" ");
    ASSERT_EQ(scene.game().scoring().score(), 100);
    press(30, 16);
    settle();
    // 100 would beat the stored 0, but a game that is left does not reach the step that stores its
    // score. That is why the best score still reads 0 at the end.
    EXPECT_TRUE(store.writes("tetrisHighScore").empty());

    enter();
    EXPECT_TRUE(scene.isStartShown());
    EXPECT_EQ(scene.game().state(), State::Start);
    EXPECT_FALSE(scene.game().currentPiece().has_value());
    for (int row = 0; row < TetrisBoard::ROWS; ++row) {
        for (int column = 0; column < TetrisBoard::COLUMNS; ++column) {
            EXPECT_EQ(scene.game().board().cell(column, row), TetrisBoard::EMPTY);
        }
    }
    EXPECT_EQ(scene.scoreText().text(), "100");
    EXPECT_EQ(scene.levelText().text(), "1");
    EXPECT_EQ(scene.highScoreText().text(), "0");
}

// The three screens drawn headless, for looking at: START, a game in progress and GAME OVER.
TEST_F(TetrisSceneTest, RendersTheStartScreenAGameInProgressAndGameOver) {
    const auto folder = std::filesystem::path(VELMOR_BINARY_DIR) / "renders" / "tetris";
    std::filesystem::create_directories(folder);
    open(2500);
    // The canvas holds what the last frame drew, so a frame is run before each picture is saved or
    // sampled.
    app.frame(0);
    app.renderer().writePng(folder / "start.png");
    EXPECT_EQ(gfx::test::rgbAt(app.renderer(), 90, 106), 0x330000u) << "the START button";

    random.push({drawOf(I), drawOf(O), drawOf(2)});
    pressStart();
    key("ArrowLeft", 4);
    key(" ");
    key(" ");
    key("ArrowUp");
    app.frame(0);
    app.renderer().writePng(folder / "playing.png");
    // Settled I and O cells on the bottom row, and the turned T falling from the top.
    EXPECT_EQ(gfx::test::rgbAt(app.renderer(), 80 + 3, 21 + 19 * 8 + 3), 0x00FFFFu);
    // The cells are 8 pixels wide from the corner (80, 21), and the 3 moves the sample inside the
    // cell: column 4 of row 19 is read at (115, 176).
    EXPECT_EQ(gfx::test::rgbAt(app.renderer(), 80 + 4 * 8 + 3, 21 + 19 * 8 + 3), 0xFFFF00u);
    // Row 2 is reached by the T only after its turn, which makes it three rows high.
    EXPECT_EQ(gfx::test::rgbAt(app.renderer(), 80 + 4 * 8 + 3, 21 + 2 * 8 + 3), 0x800080u);

    // The first drop settles the T on the O, which leaves 15 free rows. Seven O pieces fit there
    // and the eighth ends the game, so the 13 draws suffice.
    random.push(drawOf(O));
    for (int i = 0; i < 12; ++i) random.push(drawOf(O));
    for (int drop = 0; drop < 14 && scene.game().state() == State::Playing; ++drop) key(" ");
    settle();
    ASSERT_TRUE(scene.isGameOverShown());
    app.frame(0);
    app.renderer().writePng(folder / "game-over.png");
}

}  // namespace
}  // namespace velmor
