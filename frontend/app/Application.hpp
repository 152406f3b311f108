#pragma once

#include <filesystem>
#include <string_view>

#include "bridge/FrontEnd.hpp"
#include "frontend/gfx/CallbackList.hpp"
#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/PointerRouter.hpp"
#include "frontend/gfx/Renderer.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "frontend/runtime/FrameClock.hpp"
#include "frontend/runtime/FrontendLoop.hpp"
#include "frontend/runtime/HostBridge.hpp"

namespace velmor {

// The canvas application: the front end's loop, its view of the host, and the 240 x 192 canvas with
// its drawing list.
//
//   stage()     the root of the drawing list; a layer added to it later is drawn on top
//   textures()  pictures under the assets folder, loaded once ("background/cover.png")
//   fonts()     the pixel font (assets/fonts/PressStart2P.woff2) and the sans-serif font
//   ticker()    per-frame callbacks with deltaTime; update(deltaTime) runs them, draw() draws the stage
//   keys()      keys pressed in the game window; while anything listens, the window wants the keyboard focus
//
// Pointer presses follow the window-drag rule: a press with the primary button alone that lands on no
// pressable node asks the host to move the window; any other combination of buttons does nothing.
class Application final : public bridge::FrontEnd, public FrameClock {
public:
    using KeyListeners = gfx::CallbackList<std::string_view>;

    Application(bridge::Transport& transport, std::filesystem::path assets, const Clock& clock);

    FrontendLoop& loop() { return loop_; }
    HostBridge& host() { return host_; }
    const std::filesystem::path& assets() const { return assets_; }
    gfx::Container& stage() { return stage_; }
    gfx::TextureCache& textures() { return textures_; }
    gfx::Fonts& fonts() { return fonts_; }
    gfx::Ticker& ticker() { return ticker_; }
    KeyListeners& keys() { return keys_; }
    // The canvas as last drawn; writePng() saves it.
    const gfx::Renderer& renderer() const { return renderer_; }

    void addTicker(Ticker ticker) override { ticker_.add(std::move(ticker)); }

    void post(std::function<void()> job) override { loop_.post(std::move(job)); }
    void runPending() override { loop_.runReady(); }
    void update(double deltaTime) override;
    bool draw() override;
    // One display frame: the update, then the drawing.
    void frame(double deltaTime) {
        update(deltaTime);
        draw();
    }
    bridge::CanvasPixels canvas() const override;
    void pointer(const bridge::PointerEvent& event) override;
    void key(std::string_view name) override { keys_.call(name); }
    bool wantsKeyboardFocus() const override { return keys_.size() > 0; }
    bridge::Cursor cursor() const override;

private:
    FrontendLoop loop_;
    HostBridge host_;
    std::filesystem::path assets_;
    gfx::TextureCache textures_;
    gfx::Fonts fonts_;
    gfx::Renderer renderer_;
    gfx::Ticker ticker_;
    KeyListeners keys_;
    // The router watches nodes of the stage, so it must be destroyed first.
    gfx::Container stage_;
    gfx::PointerRouter pointer_;
};

}  // namespace velmor
