#include "frontend/app/GameFrontEnd.hpp"

namespace velmor {

GameFrontEnd::GameFrontEnd(bridge::Transport& transport, std::filesystem::path assets)
    : app_(transport, std::move(assets), clock_),
      saveData_(app_.host()),
      parts_(app_, saveData_, random_),
      bootstrap_(app_, saveData_, random_, parts_),
      updates_(app_.host(), app_.loop()) {
    // Never on the title screen: the first check comes once START has started the game.
    bootstrap_.setOnGameStarted([this] { updates_.startUpdateChecks(); });
    // Starts on the first turn of the loop, once the host is ready to answer.
    app_.post([this] { bootstrap_.run(); });
}

}  // namespace velmor

namespace velmor::bridge {

std::unique_ptr<FrontEnd> createFrontEnd(Transport& transport, const std::filesystem::path& assets) {
    return std::make_unique<GameFrontEnd>(transport, assets);
}

}  // namespace velmor::bridge
