#include "frontend/app/GameFrontEnd.hpp"

namespace velmor {

namespace {

constexpr std::uint32_t GAME_STREAM = 0;
constexpr std::uint32_t EFFECTS_STREAM = 1;

SystemRandom randomFrom(const std::optional<std::uint64_t>& seed, std::uint32_t stream) {
    return seed ? SystemRandom(*seed, stream) : SystemRandom();
}

}  // namespace

GameFrontEnd::GameFrontEnd(bridge::Transport& transport, std::filesystem::path assets,
                           const bridge::FrontEndOptions& options)
    : random_(randomFrom(options.randomSeed, GAME_STREAM)),
      effectsRandom_(randomFrom(options.randomSeed, EFFECTS_STREAM)),
      app_(transport, std::move(assets), clock_),
      saveData_(app_.host()),
      parts_(app_, saveData_, random_, effectsRandom_),
      bootstrap_(app_, saveData_, random_, parts_),
      updates_(app_.host(), app_.loop()) {
    // Never on the title screen: the first check comes once START has started the game.
    bootstrap_.setOnGameStarted([this] { updates_.startUpdateChecks(); });
    // Starts on the first turn of the loop, once the host is ready to answer.
    app_.post([this] { bootstrap_.run(); });
}

}  // namespace velmor

namespace velmor::bridge {

std::unique_ptr<FrontEnd> createFrontEnd(Transport& transport, const std::filesystem::path& assets,
                                         const FrontEndOptions& options) {
    return std::make_unique<GameFrontEnd>(transport, assets, options);
}

}  // namespace velmor::bridge
