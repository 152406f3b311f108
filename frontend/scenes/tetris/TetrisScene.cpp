/*
 * Connects the game rules to the stage, the keys and the save data. Frames and key presses change
 * the game and are followed by a redraw, while the end of a game starts a task that stores the
 * score before the game-over screen appears. The save data manager must be set and init run before
 * enter, since the drawing methods use those pointers unchecked. The layer stays on the stage
 * between visits; entering and leaving switch its visibility and the key handler.
 */
#include "frontend/scenes/tetris/TetrisScene.hpp"

#include <array>
#include <charconv>
#include <utility>

#include "bridge/Canvas.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/runtime/DiagnosticLog.hpp"
#include "frontend/runtime/HostBridge.hpp"
#include "frontend/scenes/common/ExitButton.hpp"
#include "frontend/scenes/tetris/TetrisButton.hpp"

namespace velmor {

namespace {

using tetris::TetrisGame;

// Eight pixels right of the well: 80 + 80 + 8 = 168.
constexpr double SIDE_X = tetris::TetrisWellView::X + tetris::TetrisWellView::WIDTH + 8;
constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t HINT_GREY = 0x888888;

// Other keys give no action, so they are ignored without a redraw.
std::optional<TetrisGame::Action> actionForKey(std::string_view key) {
    if (key == "ArrowLeft") return TetrisGame::Action::MoveLeft;
    if (key == "ArrowRight") return TetrisGame::Action::MoveRight;
    if (key == "ArrowDown") return TetrisGame::Action::SoftDrop;
    if (key == "ArrowUp") return TetrisGame::Action::Rotate;
    if (key == " ") return TetrisGame::Action::HardDrop;
    return std::nullopt;
}

void showNumber(gfx::Text& text, long long value) {
    // A 64-bit number takes at most 20 characters with its sign, so the conversion cannot run out
    // of room.
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text.setText(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

gfx::Text& addCentredText(gfx::Node& parent, gfx::Fonts& fonts, std::string_view text, double size,
                          std::uint32_t color, double x, double y) {
    auto& label = parent.add<gfx::Text>(fonts, gfx::TextStyle{.size = size, .color = color}, text);
    label.setAnchor(0.5, 0.5);
    label.setPosition(x, y);
    return label;
}

}  // namespace

TetrisScene::TetrisScene(gfx::Node& stage, gfx::Fonts& fonts, KeyListeners& keys, Random& random)
    : stage_(stage), fonts_(fonts), keys_(keys), game_(random) {
    game_.setOnGameOver([this] { onGameOver(); });
}

TetrisScene::~TetrisScene() {
    // The handler captures this scene, so it must not stay in the list once the scene is gone.
    if (keyHandler_) keys_.remove(*keyHandler_);
}

// Children are appended from back to front, so the exit button comes last and stays above the
// game-over shade.
Task<void> TetrisScene::init() {
    layer_ = &stage_.add<gfx::Container>();
    layer_->setVisible(false);

    // Takes every press that reaches it: nothing beneath is pressed and the window is not moved.
    auto& backdrop = layer_->add<gfx::Graphics>();
    backdrop.rect(0, 0, bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT).fill({0x000000, 0.95});
    backdrop.setPressable(true);

    well_ = std::make_unique<tetris::TetrisWellView>(*layer_);
    buildSideTexts();

    startGroup_ = &layer_->add<gfx::Container>();
    addCentredText(*startGroup_, fonts_, "TETRIS", 10, RED, 120, 66);
    tetris::addTetrisButton(*startGroup_, fonts_, "START", 120, 106, [this] { startGame(); });
    addCentredText(*startGroup_, fonts_, "ARROWS:MOVE  UP:ROTATE", 5, HINT_GREY, 120, 141);

    gameOverGroup_ = &layer_->add<gfx::Container>();
    gameOverGroup_->add<gfx::Graphics>()
        .rect(0, 0, bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT)
        .fill({0x000000, 0.8});
    addCentredText(*gameOverGroup_, fonts_, "GAME OVER", 8, RED, 120, 76);
    tetris::addTetrisButton(*gameOverGroup_, fonts_, "RETRY", 120, 111, [this] { startGame(); });
    gameOverGroup_->setVisible(false);

    exitButton_ = std::make_unique<ExitButton>(*layer_, fonts_);
    exitButton_->setPosition(8, 8);
    // Looks up onExit_ at the time of the press, so the button made here serves whichever callback
    // the latest enter passed.
    exitButton_->onPress([this] {
        if (onExit_) onExit_();
    });
    // Nothing is awaited here; this statement is what makes the function a coroutine that returns
    // a Task.
    co_return;
}

void TetrisScene::buildSideTexts() {
    const gfx::TextStyle style{.size = 6, .color = 0xFFFFFF};
    // The reference return type matters: the addresses of three of these texts are kept for later
    // updates.
    auto add = [&](std::string_view text, double y) -> gfx::Text& {
        auto& line = layer_->add<gfx::Text>(fonts_, style, text);
        line.setPosition(SIDE_X, y);
        return line;
    };
    add("SCORE", 21);
    score_ = &add("0", 31);
    add("HIGH", 51);
    highScore_ = &add("0", 61);
    add("LV", 81);
    level_ = &add("1", 91);
}

void TetrisScene::enter(Callback onExit) {
    onExit_ = std::move(onExit);
    active_ = true;
    layer_->setVisible(true);
    // Empties the board before the redraw below, so the last game's cells are not shown behind the
    // start screen.
    game_.showStart();
    startGroup_->setVisible(true);
    gameOverGroup_->setVisible(false);
    updateSideTexts();
    redraw();
    layer_->bringToFront();
    // Entering again without leaving keeps the existing handler, so a key does not act twice.
    if (!keyHandler_) keyHandler_ = keys_.add([this](std::string_view key) { onKey(key); });
}

void TetrisScene::exit() {
    active_ = false;
    layer_->setVisible(false);
    game_.showStart();
    if (keyHandler_) keys_.remove(*keyHandler_);
    keyHandler_.reset();
}

void TetrisScene::update(double deltaTime) {
    if (!active_ || game_.state() != TetrisGame::State::Playing) return;
    // Converts frames at 60 per second to milliseconds: a delta of 1 gives about 16.7 ms, a delta
    // of 2 about 33.3 ms.
    game_.advance(deltaTime * 1000 / 60);
    redraw();
}

bool TetrisScene::isStartShown() const {
    return startGroup_->visible();
}

bool TetrisScene::isGameOverShown() const {
    return gameOverGroup_->visible();
}

void TetrisScene::startGame() {
    // Outdates a finishGame still waiting for its write, which compares the number it was given
    // with this one.
    ++gameNumber_;
    game_.start();
    startGroup_->setVisible(false);
    gameOverGroup_->setVisible(false);
    redraw();
}

void TetrisScene::onKey(std::string_view key) {
    const auto action = actionForKey(key);
    if (!action || game_.state() != TetrisGame::State::Playing) return;
    game_.act(*action);
    redraw();
}

void TetrisScene::onGameOver() {
    // Score and number are passed by value now, as a restart during the write resets the score and
    // raises the number.
    spawn(finishGame(game_.scoring().score(), gameNumber_), logFailureAs("mini-game: ending a game failed"));
}

// Shows the game-over screen once the write has finished or been refused. If game 3 ends and game
// 4 starts during the write, 3 no longer matches gameNumber_ and the screen stays hidden.
Task<void> TetrisScene::finishGame(long long score, int gameNumber) {
    try {
        co_await saveDataManager_->setTetrisHighScore(score);
    } catch (const BridgeError&) {
        // The save data keeps the better score in memory, so HIGH still shows it.
    }
    // The player may have left, or left and started again, while the score was being stored.
    if (!active_ || gameNumber != gameNumber_ || game_.state() != TetrisGame::State::GameOver) co_return;
    // Read again because the write may have raised the best score since the last redraw.
    updateSideTexts();
    gameOverGroup_->setVisible(true);
}

void TetrisScene::redraw() {
    well_->draw(game_.board(), game_.currentPiece());
    updateSideTexts();
}

void TetrisScene::updateSideTexts() {
    showNumber(*score_, game_.scoring().score());
    showNumber(*highScore_, saveDataManager_->getTetrisHighScore());
    showNumber(*level_, game_.scoring().level());
}

}  // namespace velmor
