#pragma once

#include <cstdint>
#include <functional>

#include "frontend/game/StartOptions.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Text.hpp"
#include "frontend/runtime/Task.hpp"

namespace velmor {

class Application;

// The first screen: the rooftop cover, the close button, the "VELMOR" plate, the SOUND checkbox and
// START, framed in red. Presses anywhere but on "X", the checkbox and START's outline or label move the
// window. The pixel font is read when the application starts (without its file the texts fall back to a
// monospace face), so `init` waits only for the cover.
//
//   TitleScreen title(app, saveData.soundEnabled);
//   co_await title.init();                                  // appends the title's layer to the stage
//   title.onStart([](StartOptions options) { ... });         // START: soundEnabled = the box's state
//   title.destroy();                                        // the layer leaves the stage
class TitleScreen {
public:
    static constexpr std::uint32_t ACCENT = 0xFF0000;

    explicit TitleScreen(Application& app, bool soundChecked = true);
    TitleScreen(const TitleScreen&) = delete;
    TitleScreen& operator=(const TitleScreen&) = delete;

    // Fails when the cover picture cannot be read.
    Task<void> init();
    void onStart(std::function<void(StartOptions)> onStartCallback) {
        onStartCallback_ = std::move(onStartCallback);
    }
    void destroy();

    bool soundChecked() const { return soundChecked_; }
    // The title's layer; null before init and after destroy.
    const gfx::Container* container() const { return container_; }

private:
    void buildCloseButton();
    void buildTitlePlate();
    void buildSoundCheckbox();
    void buildStartButton();
    void buildBorder();
    void drawCheckbox();

    Application& app_;
    gfx::Container* container_ = nullptr;
    gfx::Graphics* checkBox_ = nullptr;
    gfx::Graphics* tick_ = nullptr;
    bool soundChecked_;
    std::function<void(StartOptions)> onStartCallback_;
};

}  // namespace velmor
