#pragma once

#include <filesystem>

#include "bridge/FrontEnd.hpp"
#include "common/Clock.hpp"
#include "frontend/app/Application.hpp"
#include "frontend/app/Bootstrap.hpp"
#include "frontend/app/GameAssembly.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "frontend/runtime/Random.hpp"
#include "frontend/update/UpdateChecker.hpp"

namespace velmor {

// The whole front end as the host sees it: the canvas application, the save data, the game's parts and
// its start, which begins as soon as the host has made it.
class GameFrontEnd final : public bridge::FrontEnd {
public:
    GameFrontEnd(bridge::Transport& transport, std::filesystem::path assets,
                 const bridge::FrontEndOptions& options);

    void post(std::function<void()> job) override { app_.post(std::move(job)); }
    void runPending() override { app_.runPending(); }
    void update(double deltaTime) override { app_.update(deltaTime); }
    bool draw() override { return app_.draw(); }
    bridge::CanvasPixels canvas() const override { return app_.canvas(); }
    void pointer(const bridge::PointerEvent& event) override { app_.pointer(event); }
    void key(std::string_view name) override { app_.key(name); }
    bool wantsKeyboardFocus() const override { return app_.wantsKeyboardFocus(); }
    bridge::Cursor cursor() const override { return app_.cursor(); }

private:
    SteadyClock clock_;
    // The game's choices and the look of its effects draw from streams of their own, so that a seed
    // fixes the choices however many numbers the effects have drawn.
    SystemRandom random_;
    SystemRandom effectsRandom_;
    Application app_;
    SaveDataManager saveData_;
    GameAssembly parts_;
    Bootstrap bootstrap_;
    UpdateChecker updates_;
};

}  // namespace velmor
