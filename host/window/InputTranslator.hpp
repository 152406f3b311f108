#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "bridge/FrontEnd.hpp"
#include "host/window/NearestScale.hpp"

union SDL_Event;

namespace velmor::host {

// Turns the window's mouse and key events into what the front end takes: pointer events in canvas
// pixels with the buttons held after the event, and the names of the game's keys.
class InputTranslator {
public:
    // Positions become the canvas pixel that `shown` draws at the window pixel.
    std::optional<bridge::PointerEvent> pointer(const SDL_Event& event, const NearestScale& shown);
    static std::optional<std::string_view> key(const SDL_Event& event);

private:
    std::uint32_t held_ = 0;
};

}  // namespace velmor::host
