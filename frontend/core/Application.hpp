/*
 * Puts the front end's loop, host bridge and canvas behind the one interface the bridge calls.
 * Jobs go to the loop through post(), and runPending() lets it run the ones that are ready;
 * frame() draws into pixels_ and canvas() hands out that same memory.
 */
#pragma once

#include <array>
#include <filesystem>

#include "bridge/FrontEnd.hpp"
#include "frontend/bridge/HostBridge.hpp"
#include "frontend/core/FrontendLoop.hpp"

namespace velmor {

// The canvas application: the front end's loop, its view of the host, and the 240 x 192 canvas.
class Application final : public bridge::FrontEnd {
public:
    Application(bridge::Transport& transport, std::filesystem::path assets, const Clock& clock);

    FrontendLoop& loop() { return loop_; }
    HostBridge& host() { return host_; }
    const std::filesystem::path& assets() const { return assets_; }

    void post(std::function<void()> job) override { loop_.post(std::move(job)); }
    void runPending() override { loop_.runReady(); }
    void frame(double deltaTime) override;
    bridge::CanvasPixels canvas() const override;
    void pointer(const bridge::PointerEvent& event) override;
    void key(std::string_view name) override;
    bridge::Cursor cursor() const override { return bridge::Cursor::Default; }

private:
    // Declared first, so it is built before the other members and destroyed after them.
    FrontendLoop loop_;
    HostBridge host_;
    std::filesystem::path assets_;
    std::array<std::uint32_t, bridge::kCanvasWidth * bridge::kCanvasHeight> pixels_{};
};

}  // namespace velmor
