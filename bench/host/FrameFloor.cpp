// The host's own cost of a frame, without a game: the real main loop at the display's rate in the real
// window, with a front end whose canvas changes one pixel on every frame, and the silent sound output open
// as the game opens it. What `bench/process/measure --scene floor` finds for it is the least any scene can
// cost on the machine it runs on. Runs until its window is closed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "common/Clock.hpp"
#include "frontend/audio/SdlAudioEngine.hpp"
#include "frontend/runtime/FrontendLoop.hpp"
#include "host/MainLoop.hpp"
#include "host/window/SdlVideo.hpp"

namespace velmor {
namespace {

class OnePixelFrontEnd final : public bridge::FrontEnd {
public:
    void post(std::function<void()> job) override { job(); }
    void runPending() override {}
    void update(double) override {
        ++shade_;
        pixels_[shade_ % pixels_.size()] = 0xFF000000u | shade_;
    }
    bool draw() override { return true; }
    bridge::CanvasPixels canvas() const override {
        return {pixels_.data(), bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT, bridge::CANVAS_WIDTH * 4};
    }
    void pointer(const bridge::PointerEvent&) override {}
    void key(std::string_view) override {}
    bool wantsKeyboardFocus() const override { return false; }
    bridge::Cursor cursor() const override { return bridge::Cursor::Default; }

private:
    std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(
        static_cast<std::size_t>(bridge::CANVAS_WIDTH * bridge::CANVAS_HEIGHT), 0xFF203040u);
    std::uint32_t shade_ = 0;
};

}  // namespace
}  // namespace velmor

int main() {
    using namespace velmor;
    host::SdlVideo video;
    host::GameWindow window(1.0, std::filesystem::path(VELMOR_SOURCE_DIR) / "assets" / "icon" / "velmor.png");
    SteadyClock clock;
    FrontendLoop soundNotices(clock);
    SdlAudioEngine sound(soundNotices);
    host::UiThreadQueue uiThread;
    host::MainLoop loop(window, uiThread);
    OnePixelFrontEnd frontEnd;
    loop.run(frontEnd);
}
