#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "frontend/game/GameParts.hpp"
#include "frontend/gfx/CallbackList.hpp"
#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Text.hpp"
#include "frontend/runtime/Random.hpp"
#include "frontend/scenes/tetris/TetrisGame.hpp"
#include "frontend/scenes/tetris/TetrisWellView.hpp"

namespace velmor {

class SaveDataManager;
class ExitButton;

// The falling-block game on the room's PC, drawn over the room: the well, the side texts (score, best
// score, level), the start and game-over screens and the exit button, over a dark backdrop that takes
// every press so nothing in the room beneath can be pressed. While it is open it listens to the window's
// keys: the arrows move, turn and push the piece down, space drops it.
//
//   TetrisScene tetris(app.stage(), app.fonts(), app.keys(), random);
//   tetris.setSaveDataManager(saveDataManager);
//   co_await tetris.init();              // appends its hidden layer to the stage
//   tetris.enter([&] { tetris.exit(); });
class TetrisScene final : public TetrisStage {
public:
    using KeyListeners = gfx::CallbackList<std::string_view>;

    TetrisScene(gfx::Node& stage, gfx::Fonts& fonts, KeyListeners& keys, Random& random);
    ~TetrisScene() override;
    TetrisScene(const TetrisScene&) = delete;
    TetrisScene& operator=(const TetrisScene&) = delete;

    void setSaveDataManager(SaveDataManager& saveDataManager) { saveDataManager_ = &saveDataManager; }

    Task<void> init() override;
    void enter(Callback onExit) override;
    void exit() override;
    bool isActive() const override { return active_; }
    void update(double deltaTime) override;

    const tetris::TetrisGame& game() const { return game_; }
    const gfx::Node& layer() const { return *layer_; }
    const gfx::Text& scoreText() const { return *score_; }
    const gfx::Text& highScoreText() const { return *highScore_; }
    const gfx::Text& levelText() const { return *level_; }
    bool isStartShown() const;
    bool isGameOverShown() const;

private:
    void buildSideTexts();
    void startGame();
    void onKey(std::string_view name);
    void onGameOver();
    Task<void> finishGame(long long score, int gameNumber);
    void redraw();
    void updateSideTexts();

    gfx::Node& stage_;
    gfx::Fonts& fonts_;
    KeyListeners& keys_;
    SaveDataManager* saveDataManager_ = nullptr;
    tetris::TetrisGame game_;

    gfx::Container* layer_ = nullptr;
    std::unique_ptr<tetris::TetrisWellView> well_;
    gfx::Text* score_ = nullptr;
    gfx::Text* highScore_ = nullptr;
    gfx::Text* level_ = nullptr;
    gfx::Container* startGroup_ = nullptr;
    gfx::Container* gameOverGroup_ = nullptr;
    std::unique_ptr<ExitButton> exitButton_;

    bool active_ = false;
    Callback onExit_;
    std::optional<KeyListeners::Id> keyHandler_;
    int gameNumber_ = 0;  // counts games, so a late high-score write knows whether its game is still shown
};

}  // namespace velmor
