/*
 * Fills the canvas with one fixed colour each frame, hands out a view of it, ignores pointer and
 * key input, and builds the application behind the bridge's factory function.
 */
#include "frontend/core/Application.hpp"

namespace velmor {

Application::Application(bridge::Transport& transport, std::filesystem::path assets, const Clock& clock)
    : loop_(clock), host_(transport), assets_(std::move(assets)) {}

void Application::frame(double) { pixels_.fill(0xFF000000u); }

bridge::CanvasPixels Application::canvas() const {
    // The view points into this object, so it holds only while the application lives.
    return {pixels_.data(), bridge::kCanvasWidth, bridge::kCanvasHeight,
            static_cast<int>(bridge::kCanvasWidth * sizeof(std::uint32_t))};
}

void Application::pointer(const bridge::PointerEvent&) {}

void Application::key(std::string_view) {}

}  // namespace velmor

namespace velmor::bridge {

std::unique_ptr<FrontEnd> createFrontEnd(Transport& transport, const std::filesystem::path& assets) {
    // Static, so the clock outlives the call that builds the application on it.
    static const SteadyClock clock;
    return std::make_unique<Application>(transport, assets, clock);
}

}  // namespace velmor::bridge
