#pragma once

#include <filesystem>
#include <string>

#include "frontend/audio/SoundManager.hpp"
#include "frontend/game/SaveDataManager.hpp"
#include "tests/app/FrontEndFixture.hpp"
#include "tests/audio/RecordingAudioEngine.hpp"
#include "tests/gfx/CanvasCheck.hpp"

namespace velmor::test {

// The canvas application with a sound manager over a recording engine and the save data over the host
// double, for the overlay's buttons and panel; presses go through the application's pointer routing.
class OverlayFixture : public FrontEndFixture {
protected:
    // Opens the save data over `stored` as the test has set it.
    void openSaveData() {
        runToEnd([this]() -> Task<void> { co_await saveData.init(); }());
    }
    void move(double x, double y) { app.pointer({bridge::PointerEvent::Kind::Move, x, y, 0}); }
    // Draws a frame and keeps it as renders/ui/<name>.png in the build folder, to be looked at.
    void render(const std::string& name) {
        app.frame(0);
        const auto folder = std::filesystem::path(VELMOR_BINARY_DIR) / "renders" / "ui";
        std::filesystem::create_directories(folder);
        app.renderer().writePng(folder / (name + ".png"));
    }
    std::uint32_t rgbAt(int x, int y) const { return gfx::test::rgbAt(app.renderer(), x, y); }

    RecordingAudioEngine engine;
    SoundManager soundManager{engine, "/assets"};
    SaveDataManager saveData{app.host()};
};

}  // namespace velmor::test
