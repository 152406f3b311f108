#pragma once

#include <functional>
#include <memory>

#include "frontend/game/GameParts.hpp"
#include "frontend/runtime/Random.hpp"
#include "frontend/game/StartOptions.hpp"
#include "frontend/runtime/Task.hpp"

namespace velmor {

class Application;
class Game;
class SaveDataManager;
class TitleScreen;

// The front end's start: opens the save data, shows the title screen and, on START, stores the sound
// choice, removes the title and builds the game director from `parts`. The canvas and the window-drag
// rule are the application's own.
//
//   Bootstrap bootstrap(app, saveDataManager, random, assembly);
//   bootstrap.setOnGameStarted([&] { updateChecker.start(); });
//   bootstrap.run();      // returns at once; the rest happens on the front-end loop, presses and frames
//
// A failure on the way is written to the diagnostic log (stderr) and the start stops there, with the
// window left open.
class Bootstrap {
public:
    Bootstrap(Application& app, SaveDataManager& saveDataManager, Random& random, GamePartsFactory& parts);
    ~Bootstrap();
    Bootstrap(const Bootstrap&) = delete;
    Bootstrap& operator=(const Bootstrap&) = delete;

    // Called once the director is built, not after a failed start.
    void setOnGameStarted(std::function<void()> onGameStarted) { onGameStarted_ = std::move(onGameStarted); }
    void run();

    // Null before the title is built and once START has removed it.
    const TitleScreen* titleScreen() const { return title_.get(); }
    // Null until START has created the director.
    const Game* game() const { return game_.get(); }

private:
    Task<void> showTitle();
    void onStartPressed(StartOptions options);
    Task<void> startGame(StartOptions options);

    Application& app_;
    SaveDataManager& saveDataManager_;
    Random& random_;
    GamePartsFactory& parts_;
    std::function<void()> onGameStarted_;
    std::unique_ptr<TitleScreen> title_;
    std::unique_ptr<Game> game_;
    bool starting_ = false;
};

}  // namespace velmor
