/*
 * Takes the program from saved data to the title screen and, once START is pressed, to the running
 * game. Both stages are coroutines spawned with a handler that logs their failure.
 */
#include "frontend/app/Bootstrap.hpp"

#include "frontend/app/Application.hpp"
#include "frontend/runtime/DiagnosticLog.hpp"
#include "frontend/game/Game.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "frontend/app/TitleScreen.hpp"

namespace velmor {

Bootstrap::Bootstrap(Application& app, SaveDataManager& saveDataManager, Random& random,
                     GamePartsFactory& parts)
    : app_(app), saveDataManager_(saveDataManager), random_(random), parts_(parts) {}

// Defined here, where TitleScreen and Game are complete types, as deleting them through the owning
// pointers requires.
Bootstrap::~Bootstrap() = default;

void Bootstrap::run() {
    spawn(showTitle(), logFailureAs("start-up failed"));
}

Task<void> Bootstrap::showTitle() {
    const SaveData& data = co_await saveDataManager_.init();
    title_ = std::make_unique<TitleScreen>(app_, data.soundEnabled);
    co_await title_->init();
    title_->onStart([this](StartOptions options) { onStartPressed(options); });
}

void Bootstrap::onStartPressed(StartOptions options) {
    // Further presses while the game is being built start nothing.
    if (starting_) return;
    // Set before the spawn, since startGame can suspend while the title is still up and taking
    // presses.
    starting_ = true;
    spawn(startGame(options), logFailureAs("game start failed"));
}

// Takes the options by value: they are read again after suspensions, when the caller's copy may be
// gone.
Task<void> Bootstrap::startGame(StartOptions options) {
    co_await saveDataManager_.setSoundEnabled(options.soundEnabled);
    title_->destroy();
    title_.reset();
    game_ = std::make_unique<Game>(app_, app_.host(), saveDataManager_, random_, parts_);
    co_await game_->init(options);
    // Called only after init has finished, though game_ is set earlier.
    if (onGameStarted_) onGameStarted_();
}

}  // namespace velmor
